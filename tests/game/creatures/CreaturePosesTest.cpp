// The creatures of the game's templates drawn by the real engine offscreen, walking on a floor of blocks:
// the picture is written to the test folder (creatures_poses.png) to be looked at.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetStore.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Settings.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/rx/Subject.h"
#include "game/config/GameLayers.h"
#include "game/creatures/CreatureComponents.h"
#include "game/creatures/CreatureLinks.h"
#include "game/creatures/Player.h"
#include "game/creatures/PlayerManager.h"
#include "game/creatures/SkinServices.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameContext.h"
#include "game/shell/GlobalEvent.h"
#include "game/world/MapManager.h"
#include "game/world/WorldComponents.h"

namespace ferngrit {
namespace {

// Starts a real engine with an in-memory store, lays a floor, wires up the map, skins and hero,
// and adds five creatures beside the hero. Commands reach the hero through the event bus, and
// engine frames of 0.02 s carry them out. The order of the setup matters: components are
// registered before templates are instantiated, skins finish loading before the hero's manager
// starts, and the manager gets its links between Init and OnStart. The state of the hero and
// creatures is checked after the last frame, and the picture is saved from that same moment.
TEST(CreaturePoses, HeroAnimalsAndEnemiesAreDrawnInTheirPoses) {
    NameGameLayers();
    fg::Settings settings;
    fg::EngineOptions options;
    options.memoryStore = true;
    options.seed = 5;
    fg::Engine engine(options, settings);
    // Checked before the scene is built, so a machine without offscreen drawing reports a skipped
    // test instead of a failure.
    if (engine.graphics() == nullptr) GTEST_SKIP() << "no offscreen drawing here";
    RegisterWorldComponents(engine.registry());
    RegisterCreatureComponents(engine.registry());
    fg::Scene& scene = engine.scene();

    fg::GameObject* cam = scene.CreateObject("Main Camera");
    cam->SetPosition({0, 1.5f});
    auto* camera = cam->AddComponent<fg::Camera>();
    camera->orthographicSize = 4;

    int block = fg::Layers::NameToLayer("Block");
    // Nineteen blocks centred at y -1, so with a height of 1 their tops lie at -0.5, the height
    // where the hero and creatures are placed. The remainder test also holds for negative x: -9 %
    // 3 is 0 and gives block_0, while -8 % 3 is -2 and gives block_1.
    for (int x = -9; x <= 9; ++x) {
        fg::GameObject* o = scene.CreateObject("Block");
        o->SetLayer(block);
        o->SetPosition({static_cast<float>(x), -1});
        o->AddComponent<fg::SpriteRenderer>()->SetSprite(x % 3 == 0 ? "block_0" : "block_1");
        o->AddComponent<fg::BoxCollider>();
    }

    fg::GameObject* mapObject = scene.CreateObject("MapManager");
    auto* map = mapObject->AddComponent<MapManager>();
    map->Init();
    fg::Subject<int> stateChanged;
    WorldLinks& links = map->Links();
    links.camera = camera;
    links.isSandBox = [] { return true; };
    links.isProcessing = [] { return true; };
    // Subscriptions made through the links are forwarded to the local subject, so the OnNext(1)
    // further down reaches whoever has subscribed by then.
    links.gameStateChanged = fg::Observable<int>(
        [&stateChanged](std::function<void(const int&)> o) { return stateChanged.Subscribe(std::move(o)); });

    GlobalEvent bus;
    UserDataService users;
    users.userData = UserData::FirstStart("2026-01-01 00:00:00");
    GameContext context = GameContext::FromEngine(engine);
    SkinServices skins;
    skins.context = &context;
    skins.userDataService = &users;
    skins.Init();
    // Loading is finished by running frames, so up to three are allowed and the loop ends as soon
    // as the flag is set. Without the limit a load that never completes would hang the test.
    for (int i = 0; i < 3 && !skins.asyncLoadDone; ++i) engine.Frame(0.02f);
    ASSERT_TRUE(skins.asyncLoadDone);
    skins.OnStart();

    fg::GameObject* pm = scene.CreateObject("PlayerManager");
    fg::GameObject* heroObject = engine.assets().Instantiate("Player", scene, pm);
    ASSERT_NE(heroObject, nullptr);
    heroObject->SetPosition({-1, -0.5f});
    auto* manager = pm->AddComponent<PlayerManager>();
    manager->surviveDamage = 0;
    manager->Init();
    manager->Links().userDataService = &users;
    manager->Links().bus = &bus;
    manager->Links().skinServices = &skins;
    manager->OnStart();
    // Sent after the manager's OnStart, because a plain subject does not replay a value to those
    // who subscribe later.
    stateChanged.OnNext(1);

    std::vector<OrganismBase*> creatures;
    // The step is 2.5 while x is below -4 and 3 after that, so the creatures stand at -7, -4.5,
    // -2, 1 and 4, with the hero at -1 between the third and fourth.
    float x = -7;
    for (const char* name :
         {"Neutral_Sheep", "Neutral_Chicken", "Enemy_Zombie", "Enemy_Burst", "Enemy_Brute"}) {
        fg::GameObject* o = engine.assets().Instantiate(name, scene);
        ASSERT_NE(o, nullptr) << name;
        o->SetPosition({x, -0.5f});
        x += x < -4 ? 2.5f : 3.0f;
        if (x > -2 && x < 1) x = 2;
        auto* c = o->GetComponent<OrganismBase>();
        c->vigilanceRadius = 0;
        c->Init();
        creatures.push_back(c);
    }
    // Twenty-five frames make half a second of walking. The attack follows without a PlayerStop,
    // and five more frames, 0.1 s, leave the hero still inside attack01 when the picture is taken.
    bus.ExecutionEvent(eGlobalEvent::PlayerMove, fg::Vec2{0.6f, 0});
    for (int i = 0; i < 25; ++i) engine.Frame(0.02f);
    bus.ExecutionEvent(eGlobalEvent::PlayerAttack);
    for (int i = 0; i < 5; ++i) engine.Frame(0.02f);

    Player* hero = manager->GetPlayer();
    EXPECT_TRUE(hero->root->activeInHierarchy());
    for (fg::SpriteRenderer* r : hero->skinRenderers) {
        // The sword's renderer may be without a sprite, so it is left out; the other skin
        // renderers must have one.
        if (r->gameObject()->name() == "sword") continue;
        EXPECT_NE(r->sprite(), nullptr) << r->gameObject()->name() << " was not dressed by skin 0";
    }
    EXPECT_EQ(hero->roleAnimator->CurrentState(), "attack01");
    for (OrganismBase* c : creatures) {
        EXPECT_FALSE(c->isDead);
        EXPECT_NEAR(c->gameObject()->Position().y, -0.5f, 0.1f) << "stands on the floor";
        // A part counts as visible when it has a sprite and is more than half opaque, so a
        // creature left faded out by its start animation fails although its objects exist.
        int visible = 0;
        for (fg::SpriteRenderer* r : c->root->GetComponentsInChildren<fg::SpriteRenderer>())
            if (r->sprite() && r->color().a > 0.5f) ++visible;
        EXPECT_GE(visible, 3) << c->gameObject()->name() << " is not drawn after its start ("
                              << c->roleAnimator->CurrentState() << ")";
    }
    std::filesystem::create_directories(FERNGRIT_TEST_TMP);
    std::string file = std::string(FERNGRIT_TEST_TMP) + "/creatures_poses.png";
    // The pose checks above use EXPECT, which does not end the test, so the picture is still
    // written when one of them fails and can show what went wrong.
    EXPECT_TRUE(engine.graphics()->SavePng(file));
}

}  // namespace
}  // namespace ferngrit
