#pragma once
// Scripted input: a JSON list of steps played into Input, one step per frame unless a step lasts longer.
//
//   {"wait": N}                                     N frames with nothing (0: none)
//   {"touch": "down"|"move"|"up", "finger": F, "at": [x, y]}   ("at" optional for "up")
//   {"tap": [x, y]}                                 touch down this frame, up the next
//   {"mouse": "down"|"up"|"move", "at": [x, y]}     primary button ("at" optional for "up")
//   {"key": "d", "down": true|false}                without "down": pressed this frame, released the next
//   {"hold": "d", "frames": N}                      held N frames, released on the frame after
//   {"tap_widget": "UI_Menu/startButton"}           a tap on the centre of a widget of an open screen
//   {"press_widget": "UI_Menu/startButton", "frames": N}   touch held N frames, released on the frame after
//   {"tap_world": [x, y]}                           a tap on a world point
//   {"text": "utf8"}                                typed text
//   {"key": "pad a"}                                a gamepad button (see Input for the names)
//   {"axis": "leftx", "value": 0.8}                 a gamepad axis, y up; it stays until set again
//   {"app": "pause"|"resume"|"quit"|"focus_lost"|"focus_gained"|"low_memory"}   a notice of the system
//   {"screenshot": "file.png"}, {"dump": "file.json"}      through the callbacks the app sets
//
// Positions are screen pixels with the origin at the bottom-left. Taps use the lowest finger id that is not
// down. File names must be relative and stay below the folder the app resolves them in (no ".."). A step that
// cannot be done (bad step, no such widget, no callback) logs a line with its index, counts as a failure and
// takes its frame; the script goes on.
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Vec2.h"

namespace fg {

class Input;

class InputScript {
  public:
    // A widget path to its centre in screen pixels (bottom-left origin), or nothing.
    using WidgetResolver = std::function<std::optional<Vec2>(const std::string& path)>;
    using WorldToScreen = std::function<std::optional<Vec2>(Vec2 world)>;
    // Writes the named file; false on failure.
    using FileAction = std::function<bool(const std::string& file)>;

    InputScript() = default;

    // Takes the steps from JSON text and starts from the first with no failures counted; text that is not
    // a JSON list logs, counts one failure and leaves the script empty (and so done).
    bool Load(const std::string& jsonText, const std::string& source = "script");
    bool LoadSteps(const nlohmann::json& steps, const std::string& source = "script");

    void SetWidgetResolver(WidgetResolver resolver) { resolveWidget_ = std::move(resolver); }
    void SetWorldToScreen(WorldToScreen toScreen) { worldToScreen_ = std::move(toScreen); }
    void SetScreenshot(FileAction action) { screenshot_ = std::move(action); }
    void SetDump(FileAction action) { dump_ = std::move(action); }

    // Plays this frame's part. Call once per frame after Input::BeginFrame and the event pump, before
    // anything reads input (first in the frame's input phase).
    void Step(Input& input);

    bool Done() const { return next_ >= steps_.size() && busy_ == Busy::None; }
    int Failures() const { return failures_; }
    size_t StepCount() const { return steps_.size(); }
    // Index of the step that runs next (or is running).
    size_t CurrentStep() const { return busy_ != Busy::None ? busyIndex_ : next_; }

  private:
    enum class Busy { None, Wait, ReleaseKey, ReleaseTouch };

    // Runs one step; false when it took no frame (a wait of 0), so the next one runs in the same frame.
    bool Run(size_t index, const nlohmann::json& step, Input& input);
    void Fail(size_t index, const std::string& what);
    void Tap(Input& input, Vec2 at, int frames, size_t index);
    static int FreeFinger(const Input& input);
    static bool ReadPoint(const nlohmann::json& j, Vec2& out);

    nlohmann::json steps_ = nlohmann::json::array();
    std::string source_ = "script";
    size_t next_ = 0;
    int failures_ = 0;

    Busy busy_ = Busy::None;
    size_t busyIndex_ = 0;
    int framesLeft_ = 0;
    std::string heldKey_;
    int heldFinger_ = -1;
    Vec2 heldAt_;

    WidgetResolver resolveWidget_;
    WorldToScreen worldToScreen_;
    FileAction screenshot_;
    FileAction dump_;
};

}  // namespace fg
