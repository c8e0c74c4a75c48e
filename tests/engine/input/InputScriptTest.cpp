/*
 * Plays JSON lists of input steps into an Input and checks what a game frame would read from it.
 * Most tests go through Player, which turns each frame into one line of text, so an expected log
 * shows both what happened and in which frame. Widget lookups, world points, screenshots and dumps
 * reach the script as callbacks, which the tests replace with small recorders or leave unset.
 * Steps that fail are checked through the failure count and the captured log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Log.h"

namespace {

using fg::Input;
using fg::InputScript;
using fg::TouchPhase;
using fg::Vec2;

// Runs frames the way the app does and records what the frame's code would read.
struct Player {
    Input input;
    InputScript script;
    std::vector<std::string> log;

    // The order matters: the script feeds the input after BeginFrame and before anything is read,
    // and EndFrame comes last, once the frame's state has been written down. Only the one key
    // passed in is watched.
    void Frame(const std::string& key = "d") {
        input.BeginFrame();
        script.Step(input);
        std::string s;
        for (int i = 0; i < input.TouchCount(); ++i) {
            const fg::Touch& t = input.GetTouch(i);
            // Indexed by the numeric value of TouchPhase, so these words must stay in the enum's
            // order.
            const char* phase[] = {"began", "moved", "still", "ended", "cancelled"};
            s += "touch" + std::to_string(t.fingerId) + ":" + phase[static_cast<int>(t.phase)] + "@" +
                 std::to_string(static_cast<int>(t.position.x)) + "," +
                 std::to_string(static_cast<int>(t.position.y)) + " ";
        }
        // A key gives one word a frame. Down and up are asked first, because a key that has just
        // gone down may also count as held.
        if (input.GetKeyDown(key))
            s += key + ":down ";
        else if (input.GetKeyUp(key))
            s += key + ":up ";
        else if (input.GetKey(key))
            s += key + ":held ";
        if (input.GetMouseButtonDown(0)) s += "mouse:down ";
        if (input.GetMouseButtonUp(0)) s += "mouse:up ";
        if (!input.TextTyped().empty()) s += "text:" + input.TextTyped() + " ";
        if (!s.empty()) s.pop_back();
        // A quiet frame is logged as an empty string, so log[i] is always frame i.
        log.push_back(s);
        input.EndFrame();
    }
    void Run(int frames, const std::string& key = "d") {
        for (int i = 0; i < frames; ++i) Frame(key);
    }
};

TEST(InputScript, StepsBecomeFramePhases) {
    Player p;
    ASSERT_TRUE(p.script.Load(R"([
        {"tap": [100, 50]},
        {"hold": "d", "frames": 2},
        {"wait": 2},
        {"touch": "down", "finger": 2, "at": [10, 10]},
        {"touch": "move", "finger": 2, "at": [30, 10]},
        {"wait": 0},
        {"touch": "up", "finger": 2},
        {"mouse": "down", "at": [5, 5]},
        {"mouse": "up"},
        {"key": "d"},
        {"text": "好"}
    ])"));
    EXPECT_EQ(p.script.StepCount(), 11u);
    // The steps add up to exactly 15 frames: tap 2, hold 3, wait 2, touch down and move 2, wait 0,
    // touch up 1, mouse 2, key 2, text 1.
    p.Run(15);
    const std::vector<std::string> expected = {
        "touch0:began@100,50",  // tap: down this frame
        "touch0:ended@100,50",  // ... up the next
        "d:down",               // hold 2: down, held, up on the frame after
        "d:held",
        "d:up",
        "",  // wait 2
        "",
        "touch2:began@10,10",
        "touch2:moved@30,10",  // wait 0 takes no frame
        "touch2:ended@30,10",
        "mouse:down",
        "mouse:up",
        "d:down",  // a key without "down": pressed, released the next frame
        "d:up",
        "text:好",
    };
    EXPECT_EQ(p.log, expected);
    EXPECT_TRUE(p.script.Done());
    EXPECT_EQ(p.script.Failures(), 0);
    // The mouse "up" step names no point, so the position is still the one given by "down".
    EXPECT_EQ(p.input.MousePosition(), (Vec2{5, 5}));
}

TEST(InputScript, KeyNamesAreTheInputsWhateverTheirCase) {
    Player p;
    ASSERT_TRUE(p.script.Load(R"([{"key": "Return"}, {"hold": "RETURN", "frames": 1}])"));
    // Two frames for the key and two for the one-frame hold. The frame asks for "return" in lower
    // case, which both spellings in the script must reach.
    p.Run(4, "return");
    EXPECT_EQ(p.log, (std::vector<std::string>{"return:down", "return:up", "return:down", "return:up"}));
    EXPECT_EQ(p.script.Failures(), 0);
}

TEST(InputScript, TapsTakeAFreeFinger) {
    Player p;
    p.script.Load(R"([{"touch": "down", "finger": 0, "at": [1, 1]}, {"tap": [2, 2]}])");
    p.Run(3);
    // Finger 0 is still down from the first step, so the tap has to use finger 1 and must leave
    // the resting touch as it is.
    EXPECT_EQ(p.log[1], "touch0:still@1,1 touch1:began@2,2");
    EXPECT_EQ(p.log[2], "touch0:still@1,1 touch1:ended@2,2");
}

TEST(InputScript, WidgetsAndWorldPointsGoThroughCallbacks) {
    Player p;
    std::vector<std::string> asked;
    p.script.SetWidgetResolver([&](const std::string& path) -> std::optional<Vec2> {
        asked.push_back(path);
        if (path == "UI_Menu/startButton") return Vec2{640, 360};
        return std::nullopt;
    });
    p.script.SetWorldToScreen([](Vec2 w) -> std::optional<Vec2> { return Vec2{w.x * 10, w.y * 10}; });
    std::vector<std::string> shots;
    p.script.SetScreenshot([&](const std::string& f) {
        shots.push_back(f);
        return true;
    });
    p.script.Load(R"([
        {"tap_widget": "UI_Menu/startButton"},
        {"press_widget": "UI_Menu/startButton", "frames": 2},
        {"tap_world": [3, 4]},
        {"screenshot": "out/menu.png"}
    ])");
    fg::log::Capture capture;
    // Tap 2 frames, press 3, world tap 2 and screenshot 1 make 8; the screenshot's frame shows no
    // input.
    p.Run(8);
    const std::vector<std::string> expected = {
        "touch0:began@640,360", "touch0:ended@640,360", "touch0:began@640,360", "touch0:still@640,360",
        "touch0:ended@640,360", "touch0:began@30,40",   "touch0:ended@30,40",   "",
    };
    EXPECT_EQ(p.log, expected);
    // One lookup for each of the two widget steps, although the press lasts three frames.
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(shots, std::vector<std::string>{"out/menu.png"});
    EXPECT_EQ(p.script.Failures(), 0);
    EXPECT_TRUE(p.script.Done());
}

TEST(InputScript, StepsThatCannotBeDoneAreCountedAndSkipped) {
    Player p;
    // No world-to-screen or screenshot callback is set here, so the steps that need them fail for
    // want of one, while the dump callback is there but reports failure.
    p.script.SetWidgetResolver([](const std::string&) { return std::optional<Vec2>{}; });
    p.script.SetDump([](const std::string&) { return false; });
    p.script.Load(R"([
        {"tap_widget": "UI_Menu/noSuchButton"},
        {"fly": true},
        {"tap": [1]},
        "tap",
        {"tap_world": [1, 2]},
        {"screenshot": "a.png"},
        {"dump": "state.json"},
        {"dump": "../../etc/state.json"},
        {"screenshot": "/tmp/shot.png"},
        {"key": "d", "down": true}
    ])");
    fg::log::SetConsole(false);
    fg::log::Capture capture;
    p.Run(10);
    fg::log::SetConsole(true);
    // Steps 0 to 8 fail, each in its own way; only the key step at the end can be done.
    EXPECT_EQ(p.script.Failures(), 9);
    EXPECT_TRUE(p.script.Done());
    // Each failure takes its frame; the script goes on to the last step.
    EXPECT_EQ(p.log.back(), "d:down");
    EXPECT_TRUE(capture.HasError("step 0: no widget 'UI_Menu/noSuchButton'"));
    EXPECT_TRUE(capture.HasError("step 1: unknown step"));
    EXPECT_TRUE(capture.HasError("step 4: no camera"));
    EXPECT_TRUE(capture.HasError("step 6: could not write 'state.json'"));
    EXPECT_TRUE(capture.HasError("step 7: expects a relative file name"));
}

// A link in the current folder cannot lead an output outside it: a linked folder or a linked file.
TEST(InputScript, OutputsThroughLinksOutOfTheFolderAreRefused) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(FERNGRIT_TEST_TMP) / "script-links";
    // Clears what an earlier run left, since creating a link throws when its path already exists.
    fs::remove_all(root);
    fs::create_directories(root / "work" / "sub");
    fs::create_directories(root / "outside");
    fs::create_symlink(root / "outside", root / "work" / "away");
    // Points at a file that does not exist, so the link must be refused by where it leads and not
    // by what is found there.
    fs::create_symlink(root / "outside" / "x.json", root / "work" / "link.json");
    // This link stays within the working folder, so going through it is allowed.
    fs::create_directory_symlink(root / "work" / "sub", root / "work" / "here");
    const fs::path before = fs::current_path();
    // The current folder belongs to the whole process, so it is put back after the run for the
    // tests that follow.
    fs::current_path(root / "work");
    Player p;
    std::vector<std::string> written;
    p.script.SetDump([&written](const std::string& f) {
        written.push_back(f);
        return true;
    });
    p.script.Load(R"([{"dump": "away/x.json"}, {"dump": "link.json"}, {"dump": "sub/ok.json"},
                      {"dump": "here/ok.json"}, {"dump": "plain.json"}])");
    fg::log::SetConsole(false);
    fg::log::Capture capture;
    p.Run(8);
    fg::log::SetConsole(true);
    fs::current_path(before);
    EXPECT_EQ(p.script.Failures(), 2);
    EXPECT_TRUE(capture.HasError("step 0: 'away/x.json' leads outside"));
    EXPECT_TRUE(capture.HasError("step 1: 'link.json' leads outside"));
    // The callback only records names, so this shows that the refused outputs never reached it.
    EXPECT_EQ(written, (std::vector<std::string>{"sub/ok.json", "here/ok.json", "plain.json"}));
}

TEST(InputScript, TextThatIsNotAListFailsOnce) {
    fg::log::SetConsole(false);
    fg::log::Capture capture;
    // The first text lacks its closing bracket; the second is valid JSON but an object and not a
    // list. They lead to the two different messages checked below.
    for (const char* text : {"[{\"tap\": [1, 2]", "{\"tap\": [1, 2]}"}) {
        InputScript s;
        EXPECT_FALSE(s.Load(text, "bad.json"));
        EXPECT_EQ(s.Failures(), 1);
        // A script that failed to load has nothing to play, so a loop waiting for Done() ends at
        // once.
        EXPECT_TRUE(s.Done());
    }
    fg::log::SetConsole(true);
    EXPECT_TRUE(capture.HasError("bad.json: not valid JSON"));
    EXPECT_TRUE(capture.HasError("bad.json: expected a list of steps"));
}

}  // namespace

namespace {

// The app steps send the system's notices, one a frame; a notice the script does not know is a failure.
TEST(InputScriptApp, AppStepsSendTheSystemsNotices) {
    Input input;
    InputScript script;
    std::vector<std::string> seen;
    auto pause = input.OnPause().Subscribe([&](const bool& p) { seen.push_back(p ? "pause" : "resume"); });
    auto low = input.OnLowMemory().Subscribe([&](const fg::Unit&) { seen.push_back("low"); });
    auto quit = input.OnQuit().Subscribe([&](const fg::Unit&) { seen.push_back("quit"); });
    fg::log::SetConsole(false);
    fg::log::Capture capture;
    ASSERT_TRUE(script.Load(R"([{"app": "pause"}, {"app": "resume"}, {"app": "focus_lost"},
        {"app": "focus_gained"}, {"app": "low_memory"}, {"app": "sleep"}, {"app": 3}, {"app": "quit"}])"));
    std::vector<bool> drawing;
    // The bound of 20 keeps a script that never finishes from hanging the test.
    for (int i = 0; i < 20 && !script.Done(); ++i) {
        input.BeginFrame();
        script.Step(input);
        // Read between Step and EndFrame, where a frame's own code would decide whether to draw.
        drawing.push_back(!input.DrawingSuspended());
        input.EndFrame();
    }
    fg::log::SetConsole(true);
    // Losing and gaining focus reach the game as pause and resume too, which is why the pair
    // appears twice.
    EXPECT_EQ(seen, (std::vector<std::string>{"pause", "resume", "pause", "resume", "low", "quit"}));
    // Eight steps give eight frames. Only "pause" suspends drawing; "focus_lost", the third entry,
    // pauses the game but keeps it drawn.
    EXPECT_EQ(drawing, (std::vector<bool>{false, true, true, true, true, true, true, true}));
    EXPECT_TRUE(input.QuitRequested());
    EXPECT_EQ(script.Failures(), 2);
    EXPECT_TRUE(capture.HasError("step 5"));
}

}  // namespace
