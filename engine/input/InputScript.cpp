/*
 * Plays a JSON list of steps into an Input, frame by frame. Load or LoadSteps resets the playback
 * state; after that a call of Step either counts down the action in progress or runs steps until
 * one has used up the frame. A tap or key press spans frames: Run injects the press and sets
 * busy_, and a later Step injects the release. A step that fails is logged, counted and passed
 * over, so the rest of the script still runs. Widget lookup, world points and file output go
 * through hooks that may be unset.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/core/JsonParse.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"

namespace fg {
namespace {

using nlohmann::json;

std::string Show(const json& j) {
    // On one line, with invalid UTF-8 replaced: the default handler would throw while an error is
    // being reported.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

int IntOr(const json& step, const char* name, int fallback) {
    auto it = step.find(name);
    // A value of the wrong type falls back silently: "frames": 2.5 or "2" counts as not given.
    return it != step.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

// Input names keys as SDL does, in lower case: "Return" in a script is the "return" key.
std::string KeyName(std::string name) {
    // Through unsigned char, because std::tolower is undefined for negative values other than EOF.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// A script names output files; it must not reach outside the folder the app writes them to.
bool IsSafeFileName(const std::string& name) {
    std::filesystem::path p(name);
    // The root name is tested as well because on Windows "C:shot.png" has a drive but is not
    // absolute.
    if (name.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Compares whole path parts: "a/../b" is refused although it would end up inside, while "a..b"
    // passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

// Checked again as the file is written: a link in the folder (a linked sub-folder, or the file itself a
// link) could otherwise lead the write outside it. The folders are resolved through their links; the file
// may not be a link at all.
bool StaysInCurrentFolder(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // If the current folder cannot be read, the empty path makes canonical fail too, so one test
    // of ec covers both calls.
    const fs::path base = fs::canonical(fs::current_path(ec), ec);
    if (ec) return false;
    // Relies on a relative name, as IsSafeFileName demands: joining an absolute one would replace
    // base.
    const fs::path target = base / name;
    // A missing file is the usual case and is no link. The error code it leaves in ec is
    // overwritten by the next call.
    if (fs::is_symlink(fs::symlink_status(target, ec))) return false;
    // The weak form, since a sub-folder in the name may not exist yet.
    const fs::path folder = fs::weakly_canonical(target.parent_path(), ec);
    if (ec) return false;
    // With base /run and the name "out/a.png" this is "out" and passes. If out links to /tmp it is
    // "../tmp" and is refused. A file directly in base gives ".", which passes.
    const fs::path inside = folder.lexically_relative(base);
    return !inside.empty() && *inside.begin() != "..";
}

}  // namespace

bool InputScript::Load(const std::string& jsonText, const std::string& source) {
    json j = ParseJson(jsonText, source);
    if (j.is_discarded()) {
        // The previous script is dropped here too, so Step has nothing to play after a failed
        // load, and the failure count starts at 1.
        source_ = source;
        steps_ = json::array();
        next_ = 0;
        busy_ = Busy::None;
        failures_ = 1;
        log::Error("{}: not valid JSON", source);
        return false;
    }
    return LoadSteps(j, source);
}

bool InputScript::LoadSteps(const json& steps, const std::string& source) {
    source_ = source;
    next_ = 0;
    busy_ = Busy::None;
    failures_ = 0;
    if (!steps.is_array()) {
        steps_ = json::array();
        failures_ = 1;
        log::Error("{}: expected a list of steps", source);
        return false;
    }
    steps_ = steps;
    return true;
}

// The index counts from 0, as in the JSON list.
void InputScript::Fail(size_t index, const std::string& what) {
    ++failures_;
    log::Error("{}: step {}: {}", source_, index, what);
}

bool InputScript::ReadPoint(const json& j, Vec2& out) {
    // Fails without touching `out`; exactly two numbers are accepted.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

// The lowest id with no touch, so a tap does not disturb a finger the script holds down with
// "touch".
int InputScript::FreeFinger(const Input& input) {
    int id = 0;
    while (input.FindTouch(id) != nullptr) ++id;
    return id;
}

void InputScript::Tap(Input& input, Vec2 at, int frames, size_t index) {
    heldFinger_ = FreeFinger(input);
    heldAt_ = at;
    input.InjectTouch(heldFinger_, TouchPhase::Began, at);
    busy_ = Busy::ReleaseTouch;
    busyIndex_ = index;
    // At least 1, so the release comes in a later Step than the press.
    framesLeft_ = frames < 1 ? 1 : frames;
}

void InputScript::Step(Input& input) {
    if (busy_ != Busy::None) {
        // A tap of 1 frame run in frame N is released in N + 1, and one of 3 frames in N + 3. The
        // frame of the release is used up as well, so the next step runs in the one after.
        if (--framesLeft_ > 0) return;
        if (busy_ == Busy::ReleaseKey) {
            input.InjectKey(heldKey_, false);
        } else if (busy_ == Busy::ReleaseTouch) {
            // Lets go where the finger is now, in case something else moved it; heldAt_ serves
            // when the touch is already gone.
            const Touch* t = input.FindTouch(heldFinger_);
            input.InjectTouch(heldFinger_, TouchPhase::Ended, t ? t->position : heldAt_);
        }
        busy_ = Busy::None;
        return;
    }
    while (next_ < steps_.size()) {
        // Moved on before the step runs, so a failed step is not tried again.
        size_t index = next_++;
        if (Run(index, steps_[index], input)) return;
    }
}

// Returns true when the step used up the frame, which failures do too; only a wait of zero or less
// returns false. The first key found in the order below decides the kind of step: {"wait": 2,
// "tap": [5, 5]} waits and does not tap.
bool InputScript::Run(size_t index, const json& step, Input& input) {
    if (!step.is_object()) {
        Fail(index, "not an object: " + Show(step));
        return true;
    }
    Vec2 at;
    if (auto it = step.find("wait"); it != step.end()) {
        if (!it->is_number_integer()) {
            Fail(index, "\"wait\" expects a number of frames");
            return true;
        }
        int n = it->get<int>();
        if (n <= 0) return false;
        if (n > 1) {
            busy_ = Busy::Wait;
            busyIndex_ = index;
            // This frame is the first of the n: a wait of 3 leaves 2 to count down, and the next
            // step runs in the fourth frame. A wait of 1 needs no busy state.
            framesLeft_ = n - 1;
        }
        return true;
    }
    if (auto it = step.find("touch"); it != step.end()) {
        std::string what = it->is_string() ? it->get<std::string>() : "";
        int finger = IntOr(step, "finger", 0);
        // A missing "at" and a malformed one both leave hasAt false; the next test tells them
        // apart. The const operator[] needs the key to exist, hence contains first.
        bool hasAt = step.contains("at") && ReadPoint(step["at"], at);
        if (step.contains("at") && !hasAt) {
            Fail(index, "\"at\" expects [x, y]");
        } else if (what == "down" || what == "move") {
            if (!hasAt) {
                Fail(index, "touch " + what + " needs \"at\"");
            } else {
                input.InjectTouch(finger, what == "down" ? TouchPhase::Began : TouchPhase::Moved, at);
            }
        } else if (what == "up") {
            const Touch* t = input.FindTouch(finger);
            // Without "at" the finger lifts where it is; for a finger that is not down the
            // position is (0, 0).
            input.InjectTouch(finger, TouchPhase::Ended, hasAt ? at : (t ? t->position : Vec2{}));
        } else {
            Fail(index, "\"touch\" expects \"down\", \"move\" or \"up\"");
        }
        return true;
    }
    if (auto it = step.find("tap"); it != step.end()) {
        if (!ReadPoint(*it, at)) {
            Fail(index, "\"tap\" expects [x, y]");
        } else {
            Tap(input, at, 1, index);
        }
        return true;
    }
    if (auto it = step.find("mouse"); it != step.end()) {
        std::string what = it->is_string() ? it->get<std::string>() : "";
        bool hasAt = step.contains("at") && ReadPoint(step["at"], at);
        if (step.contains("at") && !hasAt) {
            Fail(index, "\"at\" expects [x, y]");
        } else if ((what == "down" || what == "move") && !hasAt) {
            Fail(index, "mouse " + what + " needs \"at\"");
        } else if (what == "down" || what == "up") {
            // Steps name no button, so this is the left one. An "up" or a "down" moves the pointer
            // as well; an "up" without "at" leaves it in place.
            input.InjectMouse(what == "down", hasAt ? at : input.MousePosition());
        } else if (what == "move") {
            input.InjectMouseMove(at);
        } else {
            Fail(index, "\"mouse\" expects \"down\", \"up\" or \"move\"");
        }
        return true;
    }
    if (auto it = step.find("key"); it != step.end()) {
        if (!it->is_string() || it->get<std::string>().empty()) {
            Fail(index, "\"key\" expects a key name");
            return true;
        }
        std::string key = KeyName(it->get<std::string>());
        auto down = step.find("down");
        // Without "down" the key is pressed now and let go by the next Step. With it the key stays
        // as set until another step changes it, and the script goes on in the next frame.
        if (down == step.end()) {
            input.InjectKey(key, true);
            heldKey_ = key;
            busy_ = Busy::ReleaseKey;
            busyIndex_ = index;
            framesLeft_ = 1;
        } else if (down->is_boolean()) {
            input.InjectKey(key, down->get<bool>());
        } else {
            Fail(index, "\"down\" expects true or false");
        }
        return true;
    }
    if (auto it = step.find("app"); it != step.end()) {
        static const std::pair<const char*, Input::AppNotice> kNotices[] = {
            {"pause", Input::AppNotice::EnterBackground}, {"resume", Input::AppNotice::EnterForeground},
            {"focus_lost", Input::AppNotice::FocusLost},  {"focus_gained", Input::AppNotice::FocusGained},
            {"low_memory", Input::AppNotice::LowMemory},  {"quit", Input::AppNotice::Quit},
        };
        // A value that is not a string becomes empty, matches no name and so fails below.
        std::string what = it->is_string() ? it->get<std::string>() : "";
        for (const auto& [name, notice] : kNotices) {
            if (what == name) {
                input.InjectApp(notice);
                return true;
            }
        }
        Fail(index,
             "\"app\" expects \"pause\", \"resume\", \"quit\", \"focus_lost\", \"focus_gained\" or "
             "\"low_memory\"");
        return true;
    }
    if (auto it = step.find("axis"); it != step.end()) {
        auto value = step.find("value");
        if (!it->is_string() || value == step.end() || !value->is_number()) {
            Fail(index, "\"axis\" expects an axis name and a \"value\"");
        } else {
            // Goes to pad 0 with y up, and stays at this value until another report for the axis.
            input.InjectPadAxis(it->get<std::string>(), value->get<float>());
        }
        return true;
    }
    if (auto it = step.find("hold"); it != step.end()) {
        if (!it->is_string() || it->get<std::string>().empty()) {
            Fail(index, "\"hold\" expects a key name");
            return true;
        }
        heldKey_ = KeyName(it->get<std::string>());
        input.InjectKey(heldKey_, true);
        busy_ = Busy::ReleaseKey;
        busyIndex_ = index;
        // A "frames" of 0 or less still holds the key for one frame.
        framesLeft_ = std::max(1, IntOr(step, "frames", 1));
        return true;
    }
    const bool press = step.contains("press_widget");
    if (press || step.contains("tap_widget")) {
        // If a step has both names, "press_widget" wins.
        const json& path = step[press ? "press_widget" : "tap_widget"];
        if (!path.is_string()) {
            Fail(index, "a widget path must be a string");
        } else if (!resolveWidget_) {
            Fail(index, "no widget resolver for '" + path.get<std::string>() + "'");
        } else if (auto point = resolveWidget_(path.get<std::string>())) {
            // The widget is looked up as the step runs, so one that an earlier step opened can be
            // found. "frames" applies to a press; a tap lasts one.
            Tap(input, *point, press ? IntOr(step, "frames", 1) : 1, index);
        } else {
            Fail(index, "no widget '" + path.get<std::string>() + "' on an open screen");
        }
        return true;
    }
    if (auto it = step.find("tap_world"); it != step.end()) {
        if (!ReadPoint(*it, at)) {
            Fail(index, "\"tap_world\" expects [x, y]");
        } else if (!worldToScreen_) {
            Fail(index, "no camera to place a world point");
        } else if (auto point = worldToScreen_(at)) {
            // The point is fixed here: if the camera moves before the release, the finger does not
            // follow.
            Tap(input, *point, 1, index);
        } else {
            Fail(index, "world point " + Show(*it) + " has no screen point");
        }
        return true;
    }
    if (auto it = step.find("text"); it != step.end()) {
        if (!it->is_string()) {
            Fail(index, "\"text\" expects a string");
        } else {
            // The whole string arrives in one frame and no key is pressed with it.
            input.InjectText(it->get<std::string>());
        }
        return true;
    }
    const bool shot = step.contains("screenshot");
    if (shot || step.contains("dump")) {
        const json& file = step[shot ? "screenshot" : "dump"];
        const FileAction& action = shot ? screenshot_ : dump_;
        // The type is tested first because get<std::string>() throws on a value that is not a
        // string. The link check comes after the name check, whose result it builds on.
        if (!file.is_string() || !IsSafeFileName(file.get<std::string>())) {
            Fail(index, "expects a relative file name without \"..\": " + Show(file));
        } else if (!StaysInCurrentFolder(file.get<std::string>())) {
            Fail(index, "'" + file.get<std::string>() + "' leads outside the current folder through a link");
        } else if (!action) {
            Fail(index, std::string("nothing can write a ") + (shot ? "screenshot" : "dump"));
        } else if (!action(file.get<std::string>())) {
            Fail(index, "could not write '" + file.get<std::string>() + "'");
        } else {
            log::Info("{}: step {}: wrote {}", source_, index, file.get<std::string>());
        }
        return true;
    }
    // A misspelt key ends up here and costs a frame like other failures.
    Fail(index, "unknown step " + Show(step));
    return true;
}

}  // namespace fg
