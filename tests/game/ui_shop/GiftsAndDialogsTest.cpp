// The gifts, the level treasure, the ownership notice and the tester's menu, on the whole
// game with adverts whose reports the test sends.
#include <gtest/gtest.h>

#include "engine/crypto/Aes.h"
#include "engine/crypto/Base64.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ui/dialogs/SEncryption.h"
#include "game/ui/dialogs/UI_DebugMenu.h"
#include "game/ui/dialogs/UI_GiftMenu.h"
#include "game/ui/dialogs/UI_LevelTreasureMenu.h"
#include "game/ui/dialogs/UI_Ownership.h"
#include "game/ui/hud/UI_GameProcessing.h"
#include "game/ui/hud/UI_Packer.h"
#include "game/ui/sandbox/UI_TurntableItem.h"
#include "game/world/WorldStart.h"
#include "tests/game/ui_menu/MenuGame.h"

namespace ferngrit {
namespace {

using testing::MenuGame;
using testing::ScriptedAdNetwork;

// Sums the count of each slot holding the id, so a stack split over several slots gives one total
// and an absent item gives 0. The comparison binds before the conditional, so a slot with another
// id adds 0.
int Count(const std::vector<ItemData>& slots, int id) {
    int n = 0;
    for (const ItemData& d : slots) n += d.id == id ? d.count : 0;
    return n;
}

// The game keeps a pointer to the scripted network, so ads stands first: members are built in
// declaration order and destroyed in reverse, and the network outlives the game that reports to
// it.
struct AdGame {
    ScriptedAdNetwork ads;
    std::unique_ptr<MenuGame> g = std::make_unique<MenuGame>(false, 1280, 720, nullptr, &ads);
};

// A sandbox with its backpack open.
UI_Packer* OpenSandBoxPacker(MenuGame& g) {
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
    // stand in a function that returns one. Callers check the returned screen for null themselves.
    EXPECT_TRUE(StartSandBox(*g.launcher, false));
    g.ui->CloseWindows("UI_Menu");
    g.Frames(5);
    g.Open("UI_Packer");
    return g.Screen<UI_Packer>();
}

TEST(GiftMenu, TheGiftsFoodGoesToTheQuickBarFirstThenTheRows) {
    AdGame a;
    MenuGame& g = *a.g;
    UI_Packer* packer = OpenSandBoxPacker(g);
    ASSERT_NE(packer, nullptr);
    // Two quick slots free (5 and 6); the primary gift holds a sword, 3 chicken, 2 apples and a TNT.
    std::vector<ItemData>& bag = g.users->userData.sandBoxItemDatas;
    // The bag is a reference to the live user data, so these edits are what the game sees.
    // Blanking each slot first removes whatever the sandbox starts with, which would otherwise
    // upset the exact counts below.
    for (ItemData& d : bag) d = ItemData{};
    for (int i = 0; i < 5; ++i) bag[i] = ItemData{1, 1};
    ASSERT_TRUE(g.Tap("UI_Packer/gift_0_Button"));
    ASSERT_TRUE(g.Tap("UI_GiftMenu/getGiftButton"));
    // The primary gift asks for a single video, so this one report pays it out.
    a.ads.Reward();
    // Used as a boundary: indexes below it belong to the quick bar, the rest to the backpack rows.
    const int quickBar = packer->rowCount;
    // Gives the first slot with the id, or -1 if there is none. A -1 would pass the two "less
    // than" checks below, so the counts of 305 and 300 are what prove the food arrived; for 102
    // and 25 a -1 fails the check by itself.
    auto slotOf = [&](int id) {
        for (size_t i = 0; i < bag.size(); ++i)
            if (bag[i].id == id) return static_cast<int>(i);
        return -1;
    };
    EXPECT_LT(slotOf(305), quickBar) << "the chicken";
    EXPECT_LT(slotOf(300), quickBar) << "the apples";
    EXPECT_GE(slotOf(102), quickBar) << "the sword takes a row";
    EXPECT_GE(slotOf(25), quickBar);
    EXPECT_EQ(Count(bag, 305), 3);
    EXPECT_EQ(Count(bag, 300), 2);
    EXPECT_EQ(Count(bag, 102), 1);
}

TEST(GiftMenu, TheAdvancedGiftPaysAfterThreeVideosAndNotAfterTwo) {
    AdGame a;
    MenuGame& g = *a.g;
    UI_Packer* packer = OpenSandBoxPacker(g);
    ASSERT_NE(packer, nullptr);
    ASSERT_TRUE(packer->gift_1_Button->gameObject()->activeSelf());
    ASSERT_TRUE(g.Tap("UI_Packer/gift_1_Button"));
    auto* gift = g.Screen<UI_GiftMenu>();
    ASSERT_NE(gift, nullptr);
    ASSERT_TRUE(gift->isOpening);
    EXPECT_EQ(gift->giftType, 1) << "handed over by the backpack before the screen opened";
    EXPECT_EQ(gift->tilteText->text(), "Advanced");
    EXPECT_EQ(gift->adsCountText->text(), "0/3");
    EXPECT_FALSE(gift->giftObject_0->activeSelf());
    EXPECT_TRUE(gift->giftObject_1->activeSelf());
    EXPECT_EQ(gift->giftItemTexts[0]->text(), "x1");
    // Keeps the largest tilt seen over 20 frames, since a swinging box may be near zero rotation
    // in any single frame.
    float wiggle = 0;
    for (int f = 0; f < 20; ++f) {
        g.Frame();
        wiggle = std::max(wiggle, std::abs(gift->giftObject_1->localRotation()));
    }
    EXPECT_GT(wiggle, 1.0f) << "the box plays its gift clip";

    const std::vector<ItemData>& bag = g.users->userData.sandBoxItemDatas;
    // Item 306 is measured against what the bag already holds, while 103, 304 and 25 are compared
    // with plain totals at the end and so must be absent from a new sandbox.
    int apples = Count(bag, 306);
    // After the first video the count is 1 and the label "1/3", after the second 2 and "2/3"; both
    // times the screen stays open and the bag is unchanged. Each tap allows one report to count,
    // so a doubled report cannot bring the gift nearer.
    for (int video = 1; video <= 2; ++video) {
        ASSERT_TRUE(g.Tap("UI_GiftMenu/getGiftButton"));
        a.ads.Reward();
        a.ads.Reward();  // a second report for one video counts nothing
        EXPECT_EQ(g.users->GetGiftWatchADSCount(1), video);
        EXPECT_EQ(gift->adsCountText->text(), std::to_string(video) + "/3");
        EXPECT_TRUE(gift->isOpening);
        EXPECT_EQ(Count(bag, 306), apples);
    }
    // The click event is logged before the gift is earned, while the unlock event has to wait for
    // the paying video.
    EXPECT_TRUE(g.events.Has("AD_UnlockGift_Click_1"));
    EXPECT_FALSE(g.events.Has("AD_UnlockGift_1"));
    // Each video is saved with the sandbox world.
    EXPECT_TRUE(g.engine->store().Has("MapData"));

    ASSERT_TRUE(g.Tap("UI_GiftMenu/getGiftButton"));
    // The third report pays the gift, closes the screen, sets the video count back to 0 and turns
    // the gift state false, which means no longer on offer. Only this gift's button leaves the
    // backpack.
    a.ads.Reward();
    EXPECT_FALSE(gift->isOpening);
    EXPECT_TRUE(g.events.Has("AD_UnlockGift_1"));
    EXPECT_FALSE(g.users->GetGiftState(1));
    EXPECT_EQ(g.users->GetGiftWatchADSCount(1), 0);
    EXPECT_EQ(Count(bag, 306), apples + 3);
    EXPECT_EQ(Count(bag, 103), 1);
    EXPECT_EQ(Count(bag, 304), 3);
    EXPECT_EQ(Count(bag, 25), 2);
    EXPECT_FALSE(packer->gift_1_Button->gameObject()->activeSelf());
    EXPECT_TRUE(packer->gift_0_Button->gameObject()->activeSelf());
}

TEST(GiftMenu, AVideoRewardAfterTheGiftScreenClosedPaysNothing) {
    AdGame a;
    MenuGame& g = *a.g;
    ASSERT_NE(OpenSandBoxPacker(g), nullptr);
    ASSERT_TRUE(g.Tap("UI_Packer/gift_0_Button"));
    auto* gift = g.Screen<UI_GiftMenu>();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->tilteText->text(), "Primary");
    EXPECT_EQ(gift->adsCountText->text(), "0/1");
    ASSERT_TRUE(g.Tap("UI_GiftMenu/getGiftButton"));
    // Leaving while the video is still pending is the point here: the report arrives at a closed
    // screen, so the gift stays on offer, no video is counted and no sword is added.
    ASSERT_TRUE(g.Tap("UI_GiftMenu/backButton"));
    a.ads.Reward();
    EXPECT_TRUE(g.users->GetGiftState(0));
    EXPECT_EQ(g.users->GetGiftWatchADSCount(0), 0);
    EXPECT_EQ(Count(g.users->userData.sandBoxItemDatas, 102), 0);
}

// A level with its treasure screen open from the HUD.
UI_LevelTreasureMenu* OpenTreasure(MenuGame& g) {
    EXPECT_TRUE(g.Tap("UI_Menu/startButton"));
    g.Frames(5);
    EXPECT_TRUE(g.Tap("UI_GameProcessing/levelTreasureButton"));
    return g.Screen<UI_LevelTreasureMenu>();
}

TEST(LevelTreasure, IsPaidOnceAndTheHudCountdownGoesOnAfterwards) {
    AdGame a;
    MenuGame& g = *a.g;
    UI_LevelTreasureMenu* treasure = OpenTreasure(g);
    ASSERT_NE(treasure, nullptr);
    ASSERT_TRUE(treasure->isOpening);
    auto* hud = g.Screen<UI_GameProcessing>();
    // The HUD holds this flag while the treasure screen is open, and its countdown stands still
    // meanwhile.
    ASSERT_TRUE(hud->isInLevelTreasure);
    // Level 1's treasure: 3 of item 300 and 8 of item 10.
    ASSERT_EQ(treasure->curLevelTreasures.size(), 2u);
    EXPECT_TRUE(treasure->items[0]->gameObject()->activeSelf());
    EXPECT_EQ(treasure->items[0]->countText->text(), "x3");
    // Two treasures fill the first two item views, so the third has nothing to show and must be
    // hidden.
    EXPECT_FALSE(treasure->items[2]->gameObject()->activeSelf());

    const std::vector<ItemData>& bag = g.users->userData.itemDatas;
    int before = Count(bag, 300);
    ASSERT_TRUE(g.Tap("UI_LevelTreasureMenu/watchADButton"));
    a.ads.Reward();
    // One tap, two reports: item 300 must rise by 3, not 6.
    a.ads.Reward();
    EXPECT_FALSE(treasure->isOpening);
    EXPECT_EQ(Count(bag, 300), before + 3);
    EXPECT_EQ(Count(bag, 10), 8);
    EXPECT_TRUE(g.users->GetLevelTreasureState(1));
    // The list holds the numbers of levels whose treasure was taken, so this counts entries for
    // level 1. A second payout would show up as a duplicate.
    EXPECT_EQ(std::count(g.users->userData.levelTreasureState.begin(),
                         g.users->userData.levelTreasureState.end(), 1),
              1);
    EXPECT_TRUE(g.events.Has("AD_LevelTreasure_001"));
    // Looks in the saved record, not just in memory. The closing bracket straight after the 1 also
    // rules out a second entry, and value_or turns a missing record into an ordinary failed check.
    EXPECT_NE(g.engine->store().Get("UserDatas").value_or("").find("\"levelTreasureState\":[1]"),
              std::string::npos);
    EXPECT_FALSE(hud->isInLevelTreasure);
    EXPECT_FALSE(hud->levelTreasureButton->gameObject()->activeSelf()) << "taken: no second offer";
}

TEST(LevelTreasure, BackResumesTheCountdownAndTheEndOfTheLevelClosesIt) {
    AdGame a;
    MenuGame& g = *a.g;
    ASSERT_NE(OpenTreasure(g), nullptr);
    auto* hud = g.Screen<UI_GameProcessing>();
    g.Seconds(3);
    // Sampled with the screen already open, then compared after three more seconds, so any ticking
    // in between would show.
    int frozen = hud->levelTreasureCloseTime;
    g.Seconds(3);
    EXPECT_EQ(hud->levelTreasureCloseTime, frozen);
    ASSERT_TRUE(g.Tap("UI_LevelTreasureMenu/backButton"));
    EXPECT_FALSE(g.IsOpen("UI_LevelTreasureMenu"));
    EXPECT_FALSE(hud->isInLevelTreasure);
    int resumed = hud->levelTreasureCloseTime;
    g.Seconds(3);
    // Three seconds should take about 3 off the countdown; asking for at least 2 leaves room for
    // where the whole-second ticks fall.
    EXPECT_LE(hud->levelTreasureCloseTime, resumed - 2) << "the countdown runs again";
    EXPECT_TRUE(hud->levelTreasureButton->gameObject()->activeSelf());

    // Open again, then the level ends: the screen closes by itself and pays nothing later.
    ASSERT_TRUE(g.Tap("UI_GameProcessing/levelTreasureButton"));
    ASSERT_TRUE(g.IsOpen("UI_LevelTreasureMenu"));
    ASSERT_TRUE(g.Tap("UI_LevelTreasureMenu/watchADButton"));
    // The level ends between the tap on the video and its report, so the late report must neither
    // mark level 1 as taken nor log the payout.
    g.game->GameFinished(false);
    EXPECT_FALSE(g.IsOpen("UI_LevelTreasureMenu"));
    a.ads.Reward();
    EXPECT_FALSE(g.users->GetLevelTreasureState(1));
    EXPECT_FALSE(g.events.Has("AD_LevelTreasure_001"));
}

// A known key and text, enciphered as the stored setting is (the cipher adds the padding).
std::string Encipher(const std::string& plain, const std::string& key) {
    return fg::Base64Encode(fg::Aes256EcbEncrypt(plain, key));
}

const std::string kKey = "31415926535897932384626433832795";
const std::string kOwner = "Ferngrit © 2026 Ferngrit 工作室, all rights kept";

TEST(SEncryption, DeciphersWithTheKnownKeyAndRefusesAWrongOne) {
    const std::string cipher = Encipher(kOwner, kKey);
    // The text is 52 bytes in UTF-8, padded to 64 for whole 16-byte blocks, and Base64 writes 64
    // bytes as 22 groups of 4 characters, which is 88.
    EXPECT_EQ(cipher.size(), 88u);
    struct Case {
        std::string key, text;
        bool ok;
    };
    // The second key has the right length, so it can be told from the true one only by the bytes
    // it yields. The ten-digit key is too short for AES-256, and the cut text fails because 44
    // Base64 characters give 33 bytes, not a whole number of 16-byte blocks.
    const Case cases[] = {{kKey, cipher, true},
                          {"27182818284590452353602874713526", cipher, false},
                          {"", cipher, false},
                          {"3141592653", cipher, false},
                          {kKey, "", false},
                          {kKey, "not base64!", false},
                          {kKey, cipher.substr(0, 44), false}};
    for (const Case& c : cases) {
        // A new capture for each case, so an error logged by one refusal cannot satisfy the check
        // of the next.
        fg::log::Capture capture;
        auto plain = SEncryption(c.key).DecryptString(c.text);
        EXPECT_EQ(plain.has_value(), c.ok) << c.key << " / " << c.text;
        if (c.ok) {
            EXPECT_EQ(*plain, kOwner);
        } else {
            EXPECT_FALSE(capture.Errors().empty());
        }
    }
    // Deciphered bytes that are not printable text do not count.
    EXPECT_FALSE(SEncryption::IsPrintableUtf8(std::string("ab\x01", 3)));
    // These two bytes are an overlong form of the slash, which UTF-8 forbids even though they have
    // the shape of a two-byte character.
    EXPECT_FALSE(SEncryption::IsPrintableUtf8("\xC0\xAF"));
    // Multi-byte characters and a line break both count as printable.
    EXPECT_TRUE(SEncryption::IsPrintableUtf8("工作室\n"));
}

TEST(Ownership, ShowsTheDecipheredTextForThreeSecondsOnlyOutsideAGameAndWithTheRightKey) {
    MenuGame g;
    // The settings are read at each opening, so they must be in place before the screen opens, and
    // the changes further down take effect without a new game.
    g.engine->settings().Set("cipher_key", kKey);
    g.engine->settings().Set("ownership_ciphertext", Encipher(kOwner, kKey));
    g.Open("UI_Ownership");
    auto* notice = g.Screen<UI_Ownership>();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->isOpening);
    EXPECT_EQ(notice->ownershipText->text(), kOwner);
    // Just past the three seconds the notice stays up.
    g.Seconds(3.1f);
    EXPECT_FALSE(notice->isOpening);

    {
        fg::log::Capture capture;
        g.engine->settings().Set("cipher_key", "27182818284590452353602874713526");
        g.Open("UI_Ownership");
        EXPECT_FALSE(notice->isOpening);
        EXPECT_FALSE(capture.Errors().empty());
        g.engine->settings().Set("cipher_key", "");
        g.Open("UI_Ownership");
        EXPECT_FALSE(notice->isOpening);
    }

    // The right key goes back in first, so the running level is the only reason left for the
    // notice to stay closed.
    g.engine->settings().Set("cipher_key", kKey);
    ASSERT_TRUE(g.Tap("UI_Menu/startButton"));
    g.Open("UI_Ownership");
    EXPECT_FALSE(notice->isOpening) << "not while a level is played";
}

TEST(Ownership, ADefaultBuildShowsTheGamesOwnLineAndNeverLogsTheKey) {
    // Starts before the game is built, so lines logged during start-up are searched for the key
    // too.
    fg::log::Capture capture;
    MenuGame g;
    const std::string key = g.engine->settings().GetString("cipher_key");
    // AES-256 takes a key of exactly 32 bytes.
    EXPECT_EQ(key.size(), 32u);
    g.Open("UI_Ownership");
    auto* notice = g.Screen<UI_Ownership>();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->isOpening);
    EXPECT_NE(notice->ownershipText->text().find("Ferngrit"), std::string::npos)
        << notice->ownershipText->text();
    EXPECT_FALSE(capture.HasLine(key)) << "the key is never logged";
}

TEST(DebugMenu, SetsTheLevelOnlyFromAPlayableNumberAndAddsGold) {
    MenuGame g;
    g.Open("UI_DebugMenu");
    auto* debug = g.Screen<UI_DebugMenu>();
    ASSERT_NE(debug, nullptr);
    struct Case {
        const char* field;
        const char* log;
        int level;
    };
    // One game runs through all the cases, so their order matters: the refused inputs come while
    // the level is still 1 and must leave it there, then 7 and 21 each replace the level before.
    const Case cases[] = {{"", "没有输入关卡数字或输入错误", 1},
                          {"abc", "没有输入关卡数字或输入错误", 1},
                          {"-2", "没有输入关卡数字或输入错误", 1},
                          {"0", "没有输入关卡数字或输入错误", 1},
                          {"99", "没有输入关卡数字或输入错误", 1},
                          {"7", "关卡设置完成", 7},
                          {"21", "关卡设置完成", 21}};
    for (const Case& c : cases) {
        debug->inputLevel->SetText(c.field);
        ASSERT_TRUE(g.Tap("UI_DebugMenu/selectLevelButton"));
        EXPECT_EQ(debug->menuLog->text(), c.log) << c.field;
        EXPECT_EQ(g.users->GetLevel(), c.level) << c.field;
    }
    // The last accepted level must also have reached the saved record.
    EXPECT_NE(g.engine->store().Get("UserDatas").value_or("").find("\"level\":21"), std::string::npos);

    ASSERT_TRUE(g.Tap("UI_DebugMenu/addGoldButton"));
    // Compared with a plain total, so a new game has to start without gold.
    EXPECT_EQ(g.users->GetGold(), 10000);
    EXPECT_EQ(debug->menuLog->text(), "金币添加完成");
    // The menu's message clears itself after three seconds.
    g.Seconds(3.1f);
    EXPECT_EQ(debug->menuLog->text(), "");

    // The toggle flips whatever state the SDK manager is in, so the test reads it first instead of
    // assuming one. The message names the new state: adverts that were on give the "off" text.
    bool was = SDKManager::Ins->enableADS;
    ASSERT_TRUE(g.Tap("UI_DebugMenu/adsSwitchToggle"));
    EXPECT_EQ(SDKManager::Ins->enableADS, !was);
    EXPECT_EQ(debug->menuLog->text(), was ? "关闭广告" : "开启广告");
    ASSERT_TRUE(g.Tap("UI_DebugMenu/closeButton"));
    EXPECT_FALSE(debug->isOpening);
}

}  // namespace
}  // namespace ferngrit
