#pragma once
// The game's physics layers. Templates name them ("layer": "Block", masks as lists of names); the game
// names them once at start, before any template is read.
#include <array>
#include <string_view>
#include <utility>

namespace ferngrit {

inline constexpr std::array<std::pair<int, std::string_view>, 14> kGameLayers = {{
    {8, "Block"},            // solid blocks (the sapling's room check asks for this name)
    {9, "Item"},             // dropped items
    {10, "Player"},          // the hero's body
    {11, "Enemy"},           // enemies
    {12, "Neutral"},         // animals
    {13, "Workbench"},       // workbench blocks
    {14, "Bed"},             // bed blocks (triggers)
    {15, "TNT"},             // TNT blocks
    {16, "Climb"},           // ladders and vines (triggers)
    {17, "Flag"},            // the goal flag (trigger)
    {18, "Tips"},            // sign blocks (triggers)
    {19, "Harm"},            // harm blocks
    {20, "PlayerTrigger"},   // the hero's pick-up trigger
    {21, "WorkbenchReach"},  // the trigger round a workbench: the hero is at it within tapping reach
}};

// Gives the layers above their names (fg::Layers).
void NameGameLayers();

}  // namespace ferngrit
