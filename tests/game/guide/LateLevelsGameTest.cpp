// A player with a keyboard and an empty backpack clears levels 6 to 20: hold right, jump at an obstacle or
// a gap, climb what can be climbed, strike an enemy in front, take the best weapon picked up into the hand
// (number keys), eat when HP runs low. Each block of five starts from a fresh record at its first level with
// nothing in the backpack, so every level is won with what the levels themselves give. It reads only what a
// player sees (the hero, the blocks and creatures near it, the HP bar, the quick bar) and presses only the
// end screen's button.
#include <gtest/gtest.h>

#include "tests/game/guide/KeyboardPlayer.h"

namespace ferngrit {
namespace {

class LateLevels : public testing::KeyboardPlayer {
  protected:
    void SetUp() override {
        chooseGear = true;
        KeyboardPlayer::SetUp();
    }
    // From a fresh record at `first` with an empty backpack, wins levels first .. last in a row.
    void ClearFrom(int first, int last) {
        ASSERT_TRUE(User()->CurrentModeItemData().empty() || !User()->CurrentModeItemData()[0].HasData());
        User()->SetLevel(first);
        Play({{{"tap_widget", "UI_Menu/startButton"}}});
        ClearLevels(first, last);
    }
};

TEST_F(LateLevels, SixToTenFromAnEmptyBackpack) {
    ClearFrom(6, 10);
}
TEST_F(LateLevels, ElevenToFifteenFromAnEmptyBackpack) {
    ClearFrom(11, 15);
}
TEST_F(LateLevels, SixteenToTwentyFromAnEmptyBackpack) {
    ClearFrom(16, 20);
    auto* done = Ui()->GetWindows("UI_LevelCompleteMenu");
    EXPECT_TRUE(done && done->isOpening) << "the last level opens the all-levels-done screen";
}

}  // namespace
}  // namespace ferngrit
