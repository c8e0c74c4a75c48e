/*
 * Checks that a window's size, position and full-screen flag survive being written to a file and
 * read back. The file tests call SaveWindowState and LoadWindowState directly. The Window fixture
 * puts SDL on its dummy video driver, so its tests can run the same round trip through a Graphics
 * window and then through whole Engine runs without a display. Tests that write a file get their
 * path from TestFile.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <SDL.h>

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/render/Graphics.h"
#include "engine/render/WindowState.h"
#include "engine/runtime/Engine.h"

namespace fg {
namespace {

namespace fs = std::filesystem;

// The directory is named after the running test, so tests do not see each other's files. Each call
// wipes it, so call this once per test and keep the path: a second call would delete what was
// saved. It needs a running test, because current_test_info() is null outside one.
fs::path TestFile(const char* name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path dir = fs::path(FERNGRIT_TEST_TMP) / "window-state" / info->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir / name;
}

TEST(WindowStateFile, RoundTrips) {
    const fs::path file = TestFile("window.ini");
    const WindowState states[] = {
        {1024, 600, true, -40, 1200, false},  // a second monitor left of and below the first
        {1920, 1080, true, 0, 0, true},
        {800, 480, false, 0, 0, false},
    };
    for (const WindowState& s : states) {
        // All three states go to the same path, so each save has to replace the one before it.
        ASSERT_TRUE(SaveWindowState(file.string(), s));
        EXPECT_EQ(LoadWindowState(file.string()), s);
        EXPECT_FALSE(fs::exists(file.string() + ".partial"));
    }
}

TEST(WindowStateFile, BadFilesAreNotUsed) {
    const fs::path file = TestFile("window.ini");
    EXPECT_EQ(LoadWindowState(file.string()), std::nullopt);  // none yet: no error
    const char* bad[] = {
        "width = 1280\nheight = 720\n",                        // no full-screen state
        "width = 1280\nheight = big\nfullscreen = false\n",    // not a number
        "width = 50\nheight = 720\nfullscreen = false\n",      // too small to use
        "width = 1280\nheight = 99999\nfullscreen = false\n",  // too large
        "width 1280\n",                                        // not a setting line
        "",                                                    // empty
    };
    for (const char* text : bad) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the load below reads it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        // A new capture for each text, so an error logged for an earlier one cannot satisfy the
        // check. The message has to name the file.
        log::Capture capture;
        EXPECT_EQ(LoadWindowState(file.string()), std::nullopt) << text;
        EXPECT_TRUE(capture.HasError(file.string())) << text;
    }
}

// A real SDL window on the dummy video driver: what the game remembers is what it restores.
class Window : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* old = std::getenv("SDL_VIDEODRIVER");
        // Copied into a string because the setenv below may invalidate the pointer getenv
        // returned.
        if (old) saved_ = old;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    void TearDown() override {
        if (saved_)
            setenv("SDL_VIDEODRIVER", saved_->c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }

  private:
    // Empty when the variable was not set before the test; TearDown then removes it instead of
    // leaving it set to an empty string.
    std::optional<std::string> saved_;
};

TEST_F(Window, StateRoundTripsThroughAFileAndFullScreenGivesTheWindowBack) {
    const fs::path file = TestFile("window.ini");
    WindowState start{900, 500, true, 20, 30, false};
    {
        // The block destroys this window before the second one is created, so the second can learn
        // the 900 by 500 size only from the file.
        auto g = Graphics::CreateWindowed("test", start);
        ASSERT_TRUE(g) << "no window on the dummy video driver";
        auto now = g->CurrentWindowState();
        ASSERT_TRUE(now);
        EXPECT_EQ(now->width, 900);
        EXPECT_EQ(now->height, 500);
        EXPECT_FALSE(now->fullscreen);

        g->SetFullscreen(true);
        EXPECT_TRUE(g->IsFullscreen());
        // Full screen remembers the window it came from, not the screen's size.
        now = g->CurrentWindowState();
        ASSERT_TRUE(now);
        EXPECT_TRUE(now->fullscreen);
        EXPECT_EQ(now->width, 900);
        EXPECT_EQ(now->height, 500);
        ASSERT_TRUE(SaveWindowState(file.string(), *now));
    }
    auto saved = LoadWindowState(file.string());
    ASSERT_TRUE(saved);
    // This window starts in full screen, so leaving full screen below has to bring back a size it
    // never showed.
    auto g = Graphics::CreateWindowed("test", *saved);
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->IsFullscreen());
    g->SetFullscreen(false);
    EXPECT_FALSE(g->IsFullscreen());
    auto back = g->CurrentWindowState();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 900);
    EXPECT_EQ(back->height, 500);
    EXPECT_FALSE(back->fullscreen);
}

// The engine restores the window at start, saves it at exit, and F11 / Alt+Enter toggle full screen; a
// size or full-screen setting from the command line wins over what was remembered.
TEST_F(Window, EngineRemembersTheWindowAndTheKeysToggleFullScreen) {
    const fs::path file = TestFile("window.ini");
    // Every run shares one state file and asks for 640 by 400 in a real window, so differences
    // between runs come from the file or from the settings.
    auto options = [&] {
        EngineOptions o;
        o.headless = false;
        o.memoryStore = true;
        o.width = 640;
        o.height = 400;
        o.windowStateFile = file.string();
        return o;
    };
    // Only queues the key: nothing reacts until the next engine.Frame. SDL_PushEvent copies the
    // event, so the local may go out of scope.
    auto press = [](SDL_Keycode key, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    };
    {
        Settings settings;
        Engine engine(options(), settings);
        ASSERT_NE(engine.graphics(), nullptr);
        ASSERT_FALSE(engine.graphics()->IsOffscreen());
        EXPECT_EQ(engine.graphics()->CurrentWindowState()->width, 640);
        press(SDLK_F11, KMOD_NONE);
        engine.Frame(1.0f / 60);
        EXPECT_TRUE(engine.graphics()->IsFullscreen());
        press(SDLK_RETURN, KMOD_LALT);
        engine.Frame(1.0f / 60);
        EXPECT_FALSE(engine.graphics()->IsFullscreen());
        press(SDLK_RETURN, KMOD_NONE);  // Enter alone is the game's
        engine.Frame(1.0f / 60);
        EXPECT_FALSE(engine.graphics()->IsFullscreen());
        // The keys so far went on, off, no change. This last press leaves the engine in full
        // screen, so that is the state written when the block ends.
        press(SDLK_F11, KMOD_NONE);
        engine.Frame(1.0f / 60);
        EXPECT_TRUE(engine.graphics()->IsFullscreen());
    }
    auto saved = LoadWindowState(file.string());
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->fullscreen);
    EXPECT_EQ(saved->width, 640);
    {
        // Nothing here asks for full screen, so it can only come from the file.
        Settings settings;
        Engine engine(options(), settings);
        EXPECT_TRUE(engine.graphics()->IsFullscreen()) << "the full-screen state was not restored";
    }
    {
        Settings settings;
        // The remembered state is full screen and 640 wide, so a plain window 700 wide shows that
        // both values given here won.
        settings.Set("fullscreen", "false");
        settings.Set("window_width", "700");
        auto o = options();
        o.width = 700;
        Engine engine(o, settings);
        EXPECT_FALSE(engine.graphics()->IsFullscreen()) << "the command line did not win";
        EXPECT_EQ(engine.graphics()->CurrentWindowState()->width, 700);
    }
}

// With no window there is no state to report, and a full-screen request leaves the flag false.
TEST(WindowStateOffscreen, HasNone) {
    auto g = Graphics::CreateOffscreen(64, 64);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->CurrentWindowState(), std::nullopt);
    g->SetFullscreen(true);
    EXPECT_FALSE(g->IsFullscreen());
}

}  // namespace
}  // namespace fg
