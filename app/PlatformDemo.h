#pragma once
// A small scene that shows the platform layer at work: terrain, falling bodies, a button and a line of
// English and Chinese text. `ferngrit --demo` runs it in place of the game.
namespace fg {
class Engine;
}

namespace app {

void BuildPlatformDemo(fg::Engine& engine);

}  // namespace app
