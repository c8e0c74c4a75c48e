// With no language chosen (no setting, no --lang), the game speaks the system's preferred language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/Settings.h"
#include "engine/runtime/Engine.h"
#include "game/boot/Game.h"
#include "game/shell/GameLanuncher.h"
#include "game/shell/GlobalEvent.h"
#include "game/shell/LanguageChoice.h"
#include "game/shell/LanguageService.h"

namespace ferngrit {
namespace {

// Walks the list in order of preference and skips languages the game doesn't speak. For de_DE,
// en_GB, zh_CN the first is passed over and en_GB decides, although Chinese follows. Without a
// match, or with an empty list, the result is empty and the caller has to pick the default.
TEST(Locale, TheFirstChineseOrEnglishLocaleDecides) {
    struct Case {
        std::vector<std::string> locales;
        std::optional<Language> expected;
    };
    const Case cases[] = {
        {{"zh_CN"}, Language::CN},    {{"zh_TW", "en_US"}, Language::CN},
        {{"zh-Hans"}, Language::CN},  {{"de_DE", "en_GB", "zh_CN"}, Language::EN},
        {{"fr", "zh"}, Language::CN}, {{"de", "fr"}, std::nullopt},
        {{"C"}, std::nullopt},        {{}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageFromLocales(c.locales), c.expected) << c.locales.size();
}

// The environment SDL reads the locales from on Linux, set for one test and put back after it.
class SystemLocale : public ::testing::Test {
  protected:
    // All five variables are removed, so that a value from the machine running the tests, such as
    // LC_ALL, can't outweigh the LANG a test sets. The optional keeps "not set" apart from "set
    // but empty", which lets TearDown restore either.
    void SetUp() override {
        for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "FERNGRIT_LANGUAGE"}) {
            const char* v = std::getenv(name);
            saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
            unsetenv(name);
        }
        // The event hub is shared by the whole process, so it is emptied before and after each
        // test to keep subscribers of one boot out of the next.
        GlobalEvent::Ins().Clear();
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        GlobalEvent::Ins().Clear();
    }
    // Boots a whole engine with the given settings and returns the language it ended up with. The
    // engine dies on return, so the sample text is copied to lastText for the test to read.
    Language BootedLanguage(fg::Settings& settings) {
        fg::EngineOptions options;
        options.headless = true;
        options.draw = false;
        options.memoryStore = true;
        fg::Engine engine(options, settings);
        BootGame(engine);
        // Stops as soon as loading is done, with 120 frames, two seconds of game time, as the
        // upper bound.
        for (int i = 0; i < 120 && !(GameLanuncher::Ins() && GameLanuncher::Ins()->allProgramLoadDone); ++i)
            engine.Frame(1.0f / 60);
        EXPECT_TRUE(GameLanuncher::Ins() && GameLanuncher::Ins()->allProgramLoadDone);
        auto* texts = GameLanuncher::Ins()->GetService<LanguageService>();
        EXPECT_NE(texts, nullptr);
        // Text 2 (the end screens' time line) in the language of the run.
        if (texts) lastText = texts->GetLanguage(2, {std::string("1")});
        // The function returns a value, so it can't use ASSERT, which needs a void function. A
        // missing service has already failed the expectation above, and English is returned only
        // to get out.
        return texts ? texts->currentLanguage : Language::EN;
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    std::string lastText;
};

TEST_F(SystemLocale, APhoneSetToChineseStartsInChinese) {
    setenv("LANG", "zh_CN.UTF-8", 1);
    fg::Settings settings;
    EXPECT_EQ(BootedLanguage(settings), Language::CN);
    // Checks a formatted text too, so the language has to reach the text lookup and not just the
    // field.
    EXPECT_EQ(lastText, "用时：1");
}

TEST_F(SystemLocale, AChosenLanguageWinsOverTheSystems) {
    setenv("LANG", "zh_CN.UTF-8", 1);
    fg::Settings fromFile;
    // The setting contradicts the system language in both halves, English against a Chinese system
    // and then the reverse, so neither result could come from the locale or from a fixed default.
    fromFile.ReadText("language = EN\n", "test");
    EXPECT_EQ(BootedLanguage(fromFile), Language::EN);
    setenv("LANG", "en_US.UTF-8", 1);
    fg::Settings fromCommandLine;
    fromCommandLine.Set("language", "CN");
    EXPECT_EQ(BootedLanguage(fromCommandLine), Language::CN);
}

TEST_F(SystemLocale, ASystemInAnotherLanguageGetsTheDefault) {
    // German yields no match, so the English result here is the default and not a choice made from
    // the locale.
    setenv("LANG", "de_DE.UTF-8", 1);
    fg::Settings settings;
    EXPECT_EQ(BootedLanguage(settings), Language::EN);
}

}  // namespace
}  // namespace ferngrit
