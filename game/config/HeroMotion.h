#pragma once
// How far the hero moves, in world units. The hero template is tuned to these figures and the level
// checker searches the maps with them, so a level that passes the checker can be walked by the hero.
namespace ferngrit::hero {

// Height of a standing jump: a little over one block, never two.
inline constexpr float kJumpHeight = 1.4f;
// Walking and climbing speed (units per second).
inline constexpr float kRunSpeed = 4.0f;
// The body the hero's collider gives: narrower than a block, under two blocks tall.
inline constexpr float kBodyWidth = 0.6f;
inline constexpr float kBodyHeight = 1.7f;
// Farthest a tapped block may lie from the hero's position + (0, 1) and still break.
inline constexpr float kClickRadius = 2.0f;
// Gravity the hero falls with (units per second squared, pointing down).
inline constexpr float kGravity = 9.81f;

}  // namespace ferngrit::hero
