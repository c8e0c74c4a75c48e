// Input scripts: any text loads or fails cleanly, and a loaded script plays to its end on a real input
// state within a bounded number of frames.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    fg::InputScript script;
    script.SetWidgetResolver([](const std::string& path) -> std::optional<fg::Vec2> {
        if (path.empty() || path.size() % 2) return std::nullopt;
        return fg::Vec2{10, 20};
    });
    script.SetWorldToScreen([](fg::Vec2 w) -> std::optional<fg::Vec2> { return w; });
    script.SetScreenshot([](const std::string&) { return true; });
    script.SetDump([](const std::string&) { return false; });
    script.Load(fuzz::Text(data, size), "fuzz");
    fg::Input input;
    // Waits are frames; a long wait is cut short by this limit, not by the script.
    for (int frame = 0; frame < 2000 && !script.Done(); ++frame) {
        input.BeginFrame();
        script.Step(input);
        input.EndFrame();
    }
    return 0;
}
