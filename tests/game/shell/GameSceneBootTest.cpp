/*
 * Boots the game scene from the built assets on the test kit instead of the full engine, and
 * checks that the loading completes, the bar goes away and the user record reaches the store. The
 * component types are registered first, then the scene and the bar are instantiated, then the
 * launcher is given its game setup and started. From there the kit's frames carry the loading to
 * its end.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetSource.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/RwFileSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/boot/Game.h"
#include "game/flow/GameService.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameLanuncher.h"
#include "game/shell/GameTestKit.h"
#include "game/ui/UIManager.h"

namespace ferngrit {
namespace {

// The game scene and the loading bar from the real assets, with the real tables, started like BootGame does.
TEST(GameSceneBoot, AllSeventeenObjectsFinishLoadingAndTheRecordIsSaved) {
    testing::GameTestKit kit;
    fg::RegisterUiComponents(kit.registry);
    fg::RegisterRenderComponents(kit.registry);
    fg::RegisterPhysicsComponents(kit.registry);
    RegisterGameComponents(kit.registry);
    // Replaces the kit's in-memory asset store for this test. It shares the kit's registry, so the
    // component types registered above are the ones it knows.
    fg::AssetStore assets(std::make_unique<fg::RwFileSource>(FERNGRIT_BUILD_ASSET_DIR), kit.registry,
                          &kit.loop);
    // The scene holds a pointer to this context, so changing the field is enough for game code to
    // see the real assets. It has to happen before the launcher starts.
    kit.context.assets = &assets;

    fg::GameObject* scene = assets.Instantiate("GameScene", kit.scene);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(assets.Instantiate("UI_LoadingMenu", kit.scene, scene->FindDeep("LoadingRoot")), nullptr);
    auto* launcher = scene->GetComponentInChildren<GameLanuncher>(true);
    ASSERT_NE(launcher, nullptr);
    // Capturing begins before the setup and lasts to the end, so the last two checks cover lookups
    // made during Init, OnStart and the frames.
    fg::log::Capture capture;
    InstallGame(*launcher);
    launcher->StartUp();
    EXPECT_EQ(launcher->Services().size(), 12u);
    EXPECT_EQ(launcher->Managers().size(), 5u);
    std::vector<std::string> order;
    for (const auto& [name, s] : launcher->Services()) order.push_back(name);
    // The names must come out in exactly this order; a new service needs its place here and in the
    // counts of 12 and 17.
    EXPECT_EQ(order, (std::vector<std::string>{"BMSService", "BirthService", "ConfigService", "GameService",
                                               "GrowthService", "GuideService", "ItemService",
                                               "LanguageService", "MapService", "SkinServices",
                                               "TurntableService", "UserDataService"}));

    // At the kit's default step of 0.02 s this is 2.4 s of game time.
    kit.Frames(120);
    EXPECT_TRUE(launcher->allProgramLoadDone) << ::testing::PrintToString(launcher->NotDone());
    EXPECT_EQ(launcher->serviceAsyncLoadDoneCount + launcher->managerAsyncLoadDoneCount, 17);
    EXPECT_EQ(kit.scene.Root()->FindDeep("UI_LoadingMenu"), nullptr);
    auto* game = launcher->GetService<GameService>();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->IsNotStarted());
    // Reads the store and not the service's own record, so it shows that a save really took place.
    auto stored = kit.memoryStore.Get(UserDataService::kStoreKey);
    ASSERT_TRUE(stored.has_value());
    EXPECT_FALSE(UserData::FromText(*stored)->isNewUserOnAddItem);
    EXPECT_FALSE(capture.HasError("获取服务失败"));
    EXPECT_FALSE(capture.HasError("获取管理器失败"));
}

}  // namespace
}  // namespace ferngrit
