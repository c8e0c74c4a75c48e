// The skin catalogue: loading, prices, random locked skins, packages and the dressing rules.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/assets/AssetStore.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/FrameLoop.h"
#include "game/creatures/SkinServices.h"
#include "game/shell/GameContext.h"

namespace ferngrit {
namespace {

// Sheets by name whose sprites may share names with other sheets, as skin packages do.
class Sheets : public fg::SpriteSource {
  public:
    // Searches the sheets in key order, so a name held by several sheets resolves to the
    // alphabetically first one: "arm" comes from body_0 although body_1 has one too. A miss
    // returns null.
    const fg::Sprite* FindSprite(const std::string& name) override {
        for (auto& [sheet, list] : sheets)
            for (auto& s : list)
                if (s.name == name) return &s;
        return nullptr;
    }
    // Keeps the order in which Add listed the names, because body dressing picks the first match
    // in that order. An unknown sheet gives an empty list.
    std::vector<const fg::Sprite*> FindSheet(const std::string& name) override {
        std::vector<const fg::Sprite*> out;
        auto it = sheets.find(name);
        if (it != sheets.end())
            for (auto& s : it->second) out.push_back(&s);
        return out;
    }
    void Add(const std::string& sheet, std::initializer_list<const char*> names) {
        for (const char* n : names) {
            fg::Sprite s;
            s.name = n;
            s.w = s.h = 4;
            sheets[sheet].push_back(s);
        }
    }
    // Both lookups hand out pointers into these vectors, so a later Add to the same sheet could
    // reallocate it and leave them dangling. The fixture adds everything in its constructor,
    // before the first lookup.
    std::map<std::string, std::vector<fg::Sprite>> sheets;
};

// Row IDs start at 1 while the tests ask by numbers from 0: body skin 1 is the row with ID 2,
// which costs 200. The body and head rows with ID 2 differ in price and wheel flag, so reading the
// wrong type would show. The empty name of body ID 3 feeds the package test.
const char* kTable = R"({"configs": [
  {"Type": 0, "ID": 1, "GoldUnlockCost": 0, "TurntableUnlock": 0, "ADSUnlock": 0, "SpriteName": "body_0"},
  {"Type": 0, "ID": 2, "GoldUnlockCost": 200, "TurntableUnlock": 0, "ADSUnlock": 0, "SpriteName": "body_1"},
  {"Type": 0, "ID": 3, "GoldUnlockCost": 0, "TurntableUnlock": 1, "ADSUnlock": 0, "SpriteName": ""},
  {"Type": 1, "ID": 1, "GoldUnlockCost": 0, "TurntableUnlock": 0, "ADSUnlock": 0, "SpriteName": "head_0"},
  {"Type": 1, "ID": 2, "GoldUnlockCost": 999, "TurntableUnlock": 1, "ADSUnlock": 0, "SpriteName": "head_1"},
  {"Type": 1, "ID": 3, "GoldUnlockCost": 5, "TurntableUnlock": 0, "ADSUnlock": 1, "SpriteName": "head_2"},
  {"Type": 2, "ID": 1, "GoldUnlockCost": 0, "TurntableUnlock": 0, "ADSUnlock": 0, "SpriteName": ""},
  {"Type": 2, "ID": 2, "GoldUnlockCost": 0, "TurntableUnlock": 1, "ADSUnlock": 0, "SpriteName": ""}]})";

// These names occur in the "icons" sheet alone, so finding them by bare name cannot land on a
// sprite of another sheet.
const char* kRecord =
    R"({"handSkins": ["hicon_0", "hicon_1", "hicon_2"], "bodySkins": ["bicon_0", "bicon_1", "bicon_2"],
  "weaponSkinIcons": ["wicon_0", "wicon_1"], "weaponSkins": ["wskin_0", "wskin_1"],
  "weaponDefaultSkins": ["wdef_0", "wdef_1", "wdef_2", "wdef_3"]})";

// The order of the children fixes the renderer indices used below, from 0 for texture_body to 6
// for sword. One arm is inactive and texture_head appears twice, each for a dressing rule of its
// own.
const char* kFigure = R"({"name": "skin", "children": [
  {"name": "texture_body", "components": [{"type": "SpriteRenderer"}]},
  {"name": "texture_arm_l", "components": [{"type": "SpriteRenderer"}]},
  {"name": "texture_arm_r", "active": false, "components": [{"type": "SpriteRenderer"}]},
  {"name": "texture_leg_l", "components": [{"type": "SpriteRenderer"}]},
  {"name": "texture_head", "components": [{"type": "SpriteRenderer"}]},
  {"name": "texture_head", "components": [{"type": "SpriteRenderer"}]},
  {"name": "sword", "components": [{"type": "SpriteRenderer"}]}]})";

// Members are destroyed in reverse order, so skins goes first, while the scene, loop, assets and
// user data it reaches through pointers still exist. Keep it declared last.
struct SkinServicesTest : ::testing::Test {
    fg::FrameLoop loop;
    fg::Scene scene;
    fg::ComponentRegistry registry;
    std::unique_ptr<fg::AssetStore> assets;
    Sheets sheets;
    // The fixed seed makes the random draws repeat from run to run.
    fg::Random random{3};
    GameContext context;
    UserDataService users;
    SkinServices skins;

    SkinServicesTest() {
        fg::RegisterRenderComponents(registry);
        auto files = std::make_unique<fg::MemorySource>();
        files->Put("tables/SkinConfigs.json", kTable);
        files->Put("records/SkinAssetConfigs.json", kRecord);
        files->Put("templates/creatures/skin.json", kFigure);
        assets = std::make_unique<fg::AssetStore>(std::move(files), registry, &loop);
        loop.Add(fg::Phase::EndFrame, [this](const fg::FrameTime&) { scene.FlushDestroyed(); });
        sheets.Add("body_0", {"body", "arm", "leg"});
        sheets.Add("body_1", {"leg", "arm", "body", "arm_r"});
        sheets.Add("head_0", {"head"});
        sheets.Add("head_1", {"head", "ear"});
        sheets.Add("icons", {"hicon_0", "hicon_1", "hicon_2", "bicon_0", "bicon_1", "bicon_2", "wicon_0",
                             "wicon_1", "wskin_0", "wskin_1", "wdef_0", "wdef_1", "wdef_2", "wdef_3"});
        assets->SetSpriteSource(&sheets);
        context.scene = &scene;
        context.loop = &loop;
        context.assets = assets.get();
        context.random = &random;
        skins.context = &context;
        skins.userDataService = &users;
    }

    // Brings the service to its ready state: Init starts the loads, one frame completes them, and
    // OnStart follows once both are in. A failed ASSERT here leaves this helper but not the
    // calling test.
    void Load() {
        skins.Init();
        loop.Frame(0.02f);
        ASSERT_TRUE(skins.asyncLoadDone);
        skins.OnStart();
    }

    // Passing true includes inactive children; without it texture_arm_r would drop out and every
    // later index would shift by one.
    std::vector<fg::SpriteRenderer*> Figure() {
        fg::GameObject* figure = assets->Instantiate("skin", scene);
        return figure->GetComponentsInChildren<fg::SpriteRenderer>(true);
    }
    static std::string SpriteOf(fg::SpriteRenderer* r) { return r->sprite() ? r->sprite()->name : ""; }
};

TEST_F(SkinServicesTest, LoadsBothAssetsBeforeReportingDoneAndGroupsRowsByType) {
    skins.Init();
    EXPECT_FALSE(skins.asyncLoadDone);
    ASSERT_NE(skins.skinRoot, nullptr);
    EXPECT_EQ(skins.skinRoot->name(), "SkinRoot");
    EXPECT_EQ(skins.skinRoot->Position(), (fg::Vec2{500, 500}));
    loop.Frame(0.02f);
    EXPECT_TRUE(skins.asyncLoadDone);
    // One count for the table and one for the record; done is reported when both have arrived.
    EXPECT_EQ(skins.asyncLoadDownCount, 2);
    EXPECT_EQ(skins.allSkinConfigsDIC[SkinType::Body].size(), 3u);
    EXPECT_EQ(skins.allSkinConfigsDIC[SkinType::Head].size(), 3u);
    EXPECT_EQ(skins.allSkinConfigsDIC[SkinType::Weapon].size(), 2u);
    EXPECT_EQ(skins.allSkinConfigsDIC[SkinType::Head][1].SpriteName, "head_1");

    auto icons = skins.GetSkinSprites(SkinType::Head);
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[2]->name, "hicon_2");
    EXPECT_EQ(skins.GetSkinSprites(SkinType::Weapon)[1]->name, "wicon_1");
    EXPECT_EQ(skins.GetSkinWeaponSprite(1)->name, "wskin_1");
    EXPECT_EQ(skins.GetSkinWeaponDefaultSprite(3)->name, "wdef_3");
}

// Skin number 1 maps to body row ID 2 (200 gold, no wheel) and number 2 to body row ID 3 (no gold,
// wheel).
TEST_F(SkinServicesTest, PricesAndUnlockKindsAreReadFromTheBodyRow) {
    Load();
    EXPECT_EQ(skins.GetSkinGoldUnlockCost(1), 200);
    EXPECT_TRUE(skins.SkinIsGoldUnlock(1));
    EXPECT_FALSE(skins.SkinIsGoldUnlock(2));
    EXPECT_TRUE(skins.SkinIsTurntableUnlock(2));
    EXPECT_FALSE(skins.SkinIsTurntableUnlock(1)) << "head row 1 is a wheel skin, but the body row decides";
}

TEST_F(SkinServicesTest, RandomLockedSkinIsAnUnownedNumberOrMinusOne) {
    Load();
    std::set<int> seen;
    // With two locked heads, 200 draws leave practically no chance of missing one, so the set
    // shows the full range of results.
    for (int i = 0; i < 200; ++i) seen.insert(skins.GetRandomLockSkinID(SkinType::Head));
    EXPECT_EQ(seen, (std::set<int>{1, 2})) << "skin 0 is owned from the start";

    users.userData.hasHeadSkins = {0, 2};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(skins.GetRandomLockSkinID(SkinType::Head), 1);
    // Owning every head leaves nothing to draw, whatever order the list is in.
    users.userData.hasHeadSkins = {2, 1, 0};
    EXPECT_EQ(skins.GetRandomLockSkinID(SkinType::Head), -1);
    users.userData.hasWeaponSkins = {0, 1};
    EXPECT_EQ(skins.GetRandomLockSkinID(SkinType::Weapon), -1);
    EXPECT_NE(skins.GetRandomLockSkinID(SkinType::Body), -1) << "each type reads its own owned list";
}

TEST_F(SkinServicesTest, AWeaponPackageAnswersAtOnceABodyPackageInALaterFrame) {
    Load();
    std::vector<std::string> weapon;
    skins.GetSkinSpritePackage(1, SkinType::Weapon, [&](const std::vector<const fg::Sprite*>& s) {
        for (auto* p : s) weapon.push_back(p->name);
    });
    // The callback has already run when the call returns, and it receives the weapon's single icon
    // rather than a sheet.
    EXPECT_EQ(weapon, (std::vector<std::string>{"wicon_1"}));

    int calls = 0;
    std::vector<std::string> body;
    skins.GetSkinSpritePackage(1, SkinType::Body, [&](const std::vector<const fg::Sprite*>& s) {
        ++calls;
        for (auto* p : s) body.push_back(p->name);
    });
    EXPECT_EQ(calls, 0);
    // The test fixes that the answer comes after the call returns and within two frames, not which
    // of the two delivers it.
    loop.Frame(0.02f);
    loop.Frame(0.02f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(body, (std::vector<std::string>{"leg", "arm", "body", "arm_r"}));

    // An empty package name ends the request quietly; a missing type is logged.
    fg::log::Capture capture;
    // Number 2 is body row ID 3, whose SpriteName is empty, so the callback must stay silent.
    skins.GetSkinSpritePackage(2, SkinType::Body, [&](const std::vector<const fg::Sprite*>&) { ++calls; });
    skins.allSkinConfigsDIC.erase(SkinType::Head);
    skins.GetSkinSpritePackage(1, SkinType::Head, [&](const std::vector<const fg::Sprite*>&) { ++calls; });
    loop.Frame(0.02f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(capture.HasError("配置表中不存在该类型或ID配置 ID:1 类型: Head"));
    // Two requests failed but one error was logged, which proves that the empty name wrote
    // nothing.
    EXPECT_EQ(capture.Errors().size(), 1u);
}

// A sprite fits a renderer when the renderer's object name contains the sprite's name, as
// texture_leg_l contains "leg". Each call works on the sprites left by the one before, so the
// order of the steps matters.
TEST_F(SkinServicesTest, DressingMatchesBodySpritesByNameContainmentAndTheFirstHead) {
    Load();
    std::vector<fg::SpriteRenderer*> r = Figure();
    ASSERT_EQ(r.size(), 7u);
    // body_1 lists "arm" before "arm_r": the first contained name wins for every arm renderer.
    SkinServices::DressBody(r, sheets.FindSheet("body_1"));
    EXPECT_EQ(SpriteOf(r[0]), "body");
    EXPECT_EQ(SpriteOf(r[1]), "arm");
    EXPECT_EQ(SpriteOf(r[2]), "arm") << "inactive renderers are dressed too";
    EXPECT_EQ(SpriteOf(r[3]), "leg");
    EXPECT_EQ(SpriteOf(r[4]), "") << "no body sprite is contained in texture_head";

    SkinServices::DressHead(r, sheets.FindSheet("head_1"));
    EXPECT_EQ(SpriteOf(r[4]), "head");
    EXPECT_EQ(SpriteOf(r[5]), "") << "only the first head renderer";

    // A package without a matching sprite leaves a renderer as it was.
    SkinServices::DressBody(r, sheets.FindSheet("head_1"));
    EXPECT_EQ(SpriteOf(r[0]), "body");

    // Number 1 picks the second entry of weaponSkins, not the icon wicon_1 that the weapon package
    // returns.
    skins.DressWeapon(r, 1);
    EXPECT_EQ(SpriteOf(r[6]), "wskin_1");
}

TEST_F(SkinServicesTest, ThePreviewFigureIsCreatedUnderTheGivenRootOrTheSkinRoot) {
    Load();
    fg::GameObject* mine = scene.CreateObject("Preview");
    fg::GameObject* a = nullptr;
    fg::GameObject* b = nullptr;
    skins.GetSkinInstances(mine, [&](fg::GameObject* o) { a = o; });
    skins.GetSkinInstances(nullptr, [&](fg::GameObject* o) { b = o; });
    EXPECT_EQ(a, nullptr) << "created asynchronously";
    loop.Frame(0.02f);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->parent(), mine);
    EXPECT_EQ(b->parent(), skins.skinRoot);
    // The skin root stands at (500, 500), so a figure put at the world origin would have the local
    // position (-500, -500) instead.
    EXPECT_EQ(b->localPosition(), (fg::Vec2{0, 0})) << "not placed in world space";
}

}  // namespace
}  // namespace ferngrit
