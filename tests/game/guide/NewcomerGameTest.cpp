// A first-time player with a keyboard clears levels 1 to 5 from the main menu: hold right, jump at an
// obstacle or a gap, climb what can be climbed, strike an enemy in front, eat when HP runs low. It reads
// only what a player sees on the screen (the hero, the blocks and creatures near it, the HP bar, the quick
// bar) and taps only the menu's and the end screen's buttons.
#include <gtest/gtest.h>

#include "game/ui/guide/GuideService.h"
#include "tests/game/guide/KeyboardPlayer.h"

namespace ferngrit {
namespace {

class Newcomer : public testing::KeyboardPlayer {
  protected:
    void SetUp() override {
        // A first play as it ships: the guide runs on level 1 (it never stops the keyboard).
        KeyboardPlayer::SetUp();
        settings().Set("guide", "true");
    }
};

TEST_F(Newcomer, ClearsTheFirstFiveLevelsFromTheMainMenuWithTheKeyboard) {
    Play({{{"tap_widget", "UI_Menu/startButton"}}});
    EXPECT_TRUE(GameLanuncher::Ins()->GetService<GuideService>()->Running())
        << "a first level 1 runs the guide";
    ClearLevels(1, 5);
    EXPECT_EQ(User()->GetLevel(), 6);
}

}  // namespace
}  // namespace ferngrit
