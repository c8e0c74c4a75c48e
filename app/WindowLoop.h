#pragma once
// The frame loop of a windowed run. A desktop runs it here and returns when the window closes or the frame
// limit is reached; a browser owns the loop (WindowLoopWeb.cpp): frames run on its animation frames, the
// call never returns, and the page reaches the game through a few exported functions (the state dump,
// the page's visibility, the frame meter, a widget's place).
#include <functional>
#include <string>

namespace fg {
class Engine;
}

namespace app {

// `frameLimit` 0: no limit. `dumpState` gives the JSON text of --dump-state.
void RunWindowLoop(fg::Engine& engine, int frameLimit, std::function<std::string()> dumpState);

}  // namespace app
