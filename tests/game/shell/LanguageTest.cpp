/*
 * Boots a launcher reduced to its language service and checks how table rows are looked up,
 * formatted with arguments and shown by text components. Boot only starts the loading: the table
 * can be read after the next kit.Frame(), so the lookup tests run a frame first. The last test
 * uses that gap to start components before the table is there.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/shell/GameLanuncher.h"
#include "game/shell/GameTestKit.h"
#include "game/shell/LanguageService.h"
#include "game/shell/LanguageText.h"

namespace ferngrit {
namespace {

using testing::GameTestKit;

// Row 49 has two placeholders and an escaped brace pair, so a single argument is too few for it.
constexpr const char* kTable = R"({"configs": [
    {"ID": "2", "Chinese": "用时：{0}", "English": "Time: {0}"},
    {"ID": "49", "Chinese": "{0}秒", "English": "{0} s, {{not}} {1}"},
    {"ID": "Skin_3", "Chinese": "忍者", "English": "Ninja"}
]})";

struct LanguageFixture : ::testing::Test {
    GameTestKit kit;
    GameLanuncher* launcher = nullptr;

    void Boot(Language language) {
        kit.Put("tables/language.json", kTable);
        launcher = kit.scene.CreateObject("GameLanuncher")->AddComponent<GameLanuncher>();
        launcher->language = language;
        // One factory and an empty manager order keep the start-up down to the service under test.
        launcher->serviceFactories = {[] { return std::make_unique<LanguageService>(); }};
        launcher->managerOrder.clear();
        launcher->StartUp();
    }
    LanguageService* Service() { return launcher->GetService<LanguageService>(); }
};

TEST_F(LanguageFixture, LooksUpTheRunsLanguageAndFormats) {
    Boot(Language::CN);
    kit.Frame();
    ASSERT_TRUE(launcher->allProgramLoadDone);
    LanguageService* s = Service();
    EXPECT_EQ(s->GetLanguage(2), "用时：{0}");
    EXPECT_EQ(s->GetLanguage(2, {std::string("01:15")}), "用时：01:15");
    EXPECT_EQ(s->GetLanguage("Skin_3"), "忍者");
    s->currentLanguage = Language::EN;
    EXPECT_EQ(s->GetLanguage(2, {int64_t{5}}), "Time: 5");
    // Arguments fill by index, 3 into {0} and 1.5 into {1}, while the doubled braces collapse to a
    // literal {not}.
    EXPECT_EQ(s->GetLanguage(49, {int64_t{3}, 1.5}), "3 s, {not} 1.5");
    // A value outside the enum yields an empty string, not another language's text.
    s->currentLanguage = static_cast<Language>(7);
    EXPECT_EQ(s->GetLanguage(2), "");
}

TEST_F(LanguageFixture, MissingRowsAndMissingArgumentsNeverCrash) {
    Boot(Language::EN);
    kit.Frame();
    LanguageService* s = Service();
    EXPECT_EQ(s->GetLanguage(999), "");
    EXPECT_EQ(s->GetLanguage(999, {int64_t{1}}), "");
    fg::log::Capture capture;
    // Nothing is given for {1}, so the raw row comes back whole, its braces still doubled, and the
    // failure is logged.
    EXPECT_EQ(s->GetLanguage(49, {int64_t{3}}), "{0} s, {{not}} {1}");
    EXPECT_TRUE(capture.HasError("language: cannot format"));
    EXPECT_EQ(LanguageService::Format("{oops", {}), "{oops");
}

TEST_F(LanguageFixture, LanguageTextFillsItselfOnceLoaded) {
    Boot(Language::EN);
    // Started before the table arrived: filled in the frame loading completes.
    fg::GameObject* early = kit.scene.CreateObject("early");
    auto* earlyText = early->AddComponent<fg::Text>();
    early->AddComponent<LanguageText>()->languageID = 2;
    // Destroyed while waiting: never touched.
    fg::GameObject* gone = kit.scene.CreateObject("gone");
    auto* goneComponent = gone->AddComponent<LanguageText>();
    goneComponent->languageID = 2;
    // Starting it by hand puts it among the waiting components before it is destroyed, so the
    // coming frame must pass over it.
    goneComponent->Start();
    kit.scene.Destroy(gone);

    early->GetComponent<LanguageText>()->Start();
    EXPECT_EQ(earlyText->text(), "");
    kit.Frame();
    EXPECT_EQ(earlyText->text(), "Time: {0}");

    // Started after loading: filled at once.
    fg::GameObject* late = kit.scene.CreateObject("late");
    auto* lateText = late->AddComponent<fg::Text>();
    auto* lateComponent = late->AddComponent<LanguageText>();
    lateComponent->languageID = 2;
    lateComponent->Start();
    EXPECT_EQ(lateText->text(), "Time: {0}");
}

}  // namespace
}  // namespace ferngrit
