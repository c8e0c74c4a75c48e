/*
 * Wires engine objects and game links into one running world that tests drive by hand. The
 * constructor hooks the scene and input into the loop's phases and fills the links; a test then
 * places blocks, items and creatures, sets the state and advances time with Frame or Run. Game
 * code calls back through the WorldLinks functions and the CreatureLinks service, which hold
 * pointers into the fixture, so a CreatureWorld must stay where it was built and outlive what uses
 * it. Spawned items and finished games are recorded for tests to check.
 */
#pragma once
// A small world for the creature tests: frame loop, scheduler, tweens, Box2D world, input, a camera, the
// map manager's world links filled by hand, an item catalogue, a game state that the tests switch, blocks,
// dropped items and creature figures built in code.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Random.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/Scheduler.h"
#include "engine/rx/Subject.h"
#include "engine/time/FrameLoop.h"
#include "engine/tween/Tweens.h"
#include "game/config/GameLayers.h"
#include "game/config/ItemConfig.h"
#include "game/creatures/CreatureLinks.h"
#include "game/creatures/OrganismBase.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GlobalEvent.h"
#include "game/world/BaseBlock.h"
#include "game/world/BaseItem.h"
#include "game/world/Block_TNT.h"
#include "game/world/MapManager.h"
#include "game/world/WorldLinks.h"

namespace ferngrit::test {

// Names the layers on each call, so it can be used before a CreatureWorld exists.
inline int Layer(const char* name) {
    NameGameLayers();
    return fg::Layers::NameToLayer(name);
}
// Sets one bit per named layer; an empty list gives 0.
inline fg::LayerMask Mask(std::initializer_list<const char*> names) {
    fg::LayerMask m = 0;
    for (const char* n : names) m |= fg::Layers::Bit(Layer(n));
    return m;
}

// Item ids of the fixture's catalogue.
enum : int {
    // Unscoped, so the ids pass directly as int. Each one has a row added in the constructor; a
    // new id needs one too before PlaceBlock can use it.
    kEarth = 1,
    kStone = 4,
    kBed = 22,
    kTNT = 25,
    kSapling = 30,
    kSword = 101,
    kAxe = 110,
    kApple = 205,
    kGold = 401
};

struct CreatureWorld {
    // Members are built in the order declared, and scheduler, tweens and physics take the loop or
    // the scene in their initialisers, so those two must stay above them.
    fg::FrameLoop loop;
    fg::Scene scene;
    fg::Scheduler scheduler{loop};
    fg::Tweens tweens{loop};
    fg::PhysicsWorld physics{&loop, &scene};
    fg::Input input;
    // The fixed seed makes random choices repeat from run to run.
    fg::Random random{7};
    GlobalEvent bus;
    fg::Camera* camera = nullptr;
    MapManager* mapManager = nullptr;
    WorldLinks* world = nullptr;
    CreatureLinks creatures;
    UserDataService users;
    std::map<int, ItemConfig> items;

    // 0 is not started, 1 is processing and 2 is finished, as the links in the constructor read
    // it. Change it through SetState, or subscribers are not told.
    int state = 0;
    bool sandBox = false;
    fg::Subject<int> stateChanged;
    int finishedCalls = 0;
    bool lastWin = false;
    // Holds the requests made to SpawnItem, including those for ids the catalogue lacks.
    std::vector<std::pair<int, fg::Vec2>> spawnedItems;

    CreatureWorld() {
        NameGameLayers();
        loop.Add(fg::Phase::Input, [this](const fg::FrameTime&) { input.BeginFrame(); });
        loop.Add(fg::Phase::Step, [this](const fg::FrameTime& t) { scene.RunFixedUpdate(t.fixedDeltaTime); });
        loop.Add(fg::Phase::Frame, [this](const fg::FrameTime& t) { scene.RunUpdate(t); });
        // Destroyed objects are flushed in this phase, apart from the scene's update passes, and
        // input is closed after that.
        loop.Add(fg::Phase::EndFrame, [this](const fg::FrameTime&) {
            scene.FlushDestroyed();
            input.EndFrame();
        });

        fg::GameObject* cam = scene.CreateObject("Main Camera");
        camera = cam->AddComponent<fg::Camera>();

        // The values are positional and must follow the order of ItemConfig's fields.
        AddItem({kEarth, 0, 1, 0, 1, 1, 0, 1, 0, 1});
        AddItem({kStone, 0, 1, 0, 1, 1, 0, 1, 0, 4});
        AddItem({kBed, 0, 1, 0, 1, 0, 0, 0, 0, 22});
        AddItem({kTNT, 0, 1, 0, 1, 1, 0, 1, 0, 25});
        AddItem({kSapling, 0, 1, 0, 1, 1, 0, 0, 1, 30});
        AddItem({kSword, 1, 0, 1, 1, 0, 15, 0, 0, 101});
        AddItem({kAxe, 1, 0, 1, 1, 0, 8, 0, 0, 110});
        AddItem({kApple, 2, 0, 1, 1, 1, 5, 0, 0, 205});
        AddItem({kGold, 0, 0, 0, 1, 1, 0, 0, 0, 401});

        fg::GameObject* mapObject = scene.CreateObject("MapManager");
        mapObject->SetActive(true);
        mapManager = mapObject->AddComponent<MapManager>();
        mapManager->Init();
        // Blocks and items are created as children of mapRoot, so it has to be set before any are
        // made.
        mapManager->mapRoot = scene.CreateObject("Map", mapObject);
        // Points at the manager's own links rather than a copy, so a test that replaces a function
        // through world changes what the map code calls.
        world = &mapManager->Links();
        world->scene = &scene;
        world->loop = &loop;
        world->scheduler = &scheduler;
        world->tweens = &tweens;
        world->physics = &physics;
        world->input = &input;
        world->random = &random;
        world->camera = camera;
        // An unknown id gives null. A found pointer leads into the items map, and adding other ids
        // later does not move it.
        world->getItemConfig = [this](int id) -> const ItemConfig* {
            auto it = items.find(id);
            return it == items.end() ? nullptr : &it->second;
        };
        world->getItem = [this](int id, fg::Vec2 at, bool isThrow) { return SpawnItem(id, at, isThrow); };
        // The block comes back at the origin and without Init, unlike one from PlaceBlock.
        world->getBlock = [this](int id) { return MakeBlockObject(id, {0, 0}); };
        world->dropItem = [](int, fg::Vec2) { return false; };
        world->isSandBox = [this] { return sandBox; };
        world->isProcessing = [this] { return state == 1; };
        world->isNotStarted = [this] { return state == 0; };
        // Passes each subscription on to stateChanged, so SetState reaches whoever listens through
        // the link.
        world->gameStateChanged = fg::Observable<int>(
            [this](std::function<void(const int&)> o) { return stateChanged.Subscribe(std::move(o)); });
        world->gameFinished = [this](bool win) {
            // Only the first finish counts: after a win sets state 2, a later loss leaves
            // finishedCalls at 1 and lastWin true. The results are stored before SetState, so its
            // subscribers already see them.
            if (state == 2) return;
            ++finishedCalls;
            lastWin = win;
            SetState(2);
        };

        users.userData = UserData::FirstStart("2026-01-01 00:00:00");
        // Taken from world, so this has to come after getItemConfig is assigned above.
        users.links.getItemConfig = world->getItemConfig;
        users.links.isSandBox = [this] { return sandBox; };
        users.links.dropAtHero = [](int) {};
        creatures.userDataService = &users;
        creatures.bus = &bus;
        scene.SetService<CreatureLinks>(&creatures);
    }

    // Adding an ID that already exists replaces its row, which lets a test change an item.
    void AddItem(ItemConfig c) { items[c.ID] = c; }

    void SetState(int s) {
        // Stored before the notification, so a subscriber asking isProcessing gets the new answer.
        // Setting the same state again still notifies.
        state = s;
        stateChanged.OnNext(s);
    }

    // One frame of `dt` seconds (input injected before it is seen in it).
    void Frame(float dt = 0.02f) { loop.Frame(dt); }
    void Run(float seconds, float dt = 0.02f) {
        // Rounds to the nearest whole frame: a quotient of 14.9999 still runs 15 frames, where
        // plain truncation would run 14. Less than half a frame runs none.
        int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) Frame(dt);
    }

    // A static block object for an item, not yet started.
    fg::GameObject* MakeBlockObject(int id, fg::Vec2 at) {
        fg::GameObject* o = scene.CreateObject("Block_" + std::to_string(id), mapManager->mapRoot);
        // Only the bed and TNT get layers of their own; other ids go on "Block".
        o->SetLayer(Layer(id == kBed ? "Bed" : (id == kTNT ? "TNT" : "Block")));
        o->SetPosition(at);
        fg::GameObject* sprite = scene.CreateObject("Sprite", o);
        sprite->AddComponent<fg::SpriteRenderer>();
        o->AddComponent<fg::BoxCollider>();
        // TNT gets Block_TNT in place of BaseBlock, and PlaceBlock fetches either one as a
        // BaseBlock.
        if (id == kTNT) {
            auto* tnt = o->AddComponent<Block_TNT>();
            tnt->TNTLayer = Mask({"TNT"});
            tnt->burstLayer = Mask({"Block", "TNT", "Item", "Enemy", "Neutral", "Player"});
        } else {
            o->AddComponent<BaseBlock>();
        }
        return o;
    }
    BaseBlock* PlaceBlock(int id, fg::Vec2 at) {
        fg::GameObject* o = MakeBlockObject(id, at);
        auto* b = o->GetComponent<BaseBlock>();
        // at() throws for an id without a catalogue row, so add the row first.
        b->Init(items.at(id));
        return b;
    }
    // A floor of earth blocks from x0 to x1 at height y.
    void Floor(int x0, int x1, int y = -1) {
        // Both ends are included: Floor(-2, 2) places five blocks.
        for (int x = x0; x <= x1; ++x) PlaceBlock(kEarth, {static_cast<float>(x), static_cast<float>(y)});
    }

    BaseItem* SpawnItem(int id, fg::Vec2 at, bool isThrow = false) {
        // Recorded before the lookup, so a request for an unknown id is still seen although it
        // returns null.
        spawnedItems.push_back({id, at});
        auto it = items.find(id);
        if (it == items.end()) return nullptr;
        fg::GameObject* o = scene.CreateObject("BaseItem", mapManager->mapRoot);
        o->SetLayer(Layer("Item"));
        o->SetPosition(at);
        fg::GameObject* sprite = scene.CreateObject("Sprite", o);
        sprite->AddComponent<fg::SpriteRenderer>();
        auto* rb = o->AddComponent<fg::RigidBody>();
        rb->SetFixedRotation(true);
        o->AddComponent<fg::CircleCollider>()->SetRadius(0.2f);
        auto* item = o->AddComponent<BaseItem>();
        // Comes last, once the sprite, body and collider are on the object.
        item->Init(it->second, isThrow);
        return item;
    }

    // An animator with empty clips for every state the creatures play, so the state played can be read.
    static void AddAnimator(fg::GameObject* visual) {
        auto* a = visual->AddComponent<fg::Animator>();
        for (const char* s :
             {"idle", "move", "attack01", "attack02", "sleep", "die", "ldie", "attack_1", "hit"}) {
            auto clip = std::make_shared<fg::AnimationClip>();
            clip->name = s;
            a->AddClip(clip);
        }
        // Maps the numbers 0 and 1 to two of the states added above; the others have no number
        // here.
        a->SetController({{0, "idle"}, {1, "move"}});
    }

    // A creature figure: body and bevelled box collider on the object, "Root" with a visual child that
    // carries the animator. Not started.
    template <typename T>
    T* MakeCreature(const char* name, const char* layer, fg::Vec2 at, fg::GameObject* parent = nullptr) {
        fg::GameObject* o = scene.CreateObject(name, parent);
        o->SetLayer(Layer(layer));
        o->SetPosition(at);
        auto* rb = o->AddComponent<fg::RigidBody>();
        rb->SetFixedRotation(true);
        auto* box = o->AddComponent<fg::BoxCollider>();
        box->SetSize({0.6f, 0.9f});
        // Half the height, so the box spans 0 to 0.9 above the object's position and a creature is
        // placed by its feet.
        box->SetOffset({0, 0.45f});
        box->SetBevel(0.1f);
        box->SetFriction(0);  // walking is driven by the body's velocity; friction would hang it on walls
        fg::GameObject* rootObject = scene.CreateObject("Root", o);
        fg::GameObject* visual = scene.CreateObject("Visual", rootObject);
        AddAnimator(visual);
        // Added after the body, collider and animator so that they already exist for it. T must
        // have a blockLayer member.
        auto* c = o->AddComponent<T>();
        c->blockLayer = Mask({"Block", "Bed", "TNT", "Climb"});
        return c;
    }

    static std::string StateOf(const OrganismBase& o) {
        // Gives an empty string while roleAnimator is not set.
        return o.roleAnimator ? o.roleAnimator->CurrentState() : std::string();
    }

    // Screen point of a world point, through the camera.
    fg::Vec2 ScreenOf(fg::Vec2 worldPoint) const { return camera->WorldToScreen(worldPoint); }
    // Only presses the button; it stays down until ReleaseMouse. Run a frame between the two so
    // that the press is seen.
    void TapWorld(fg::Vec2 worldPoint) { input.InjectMouse(true, ScreenOf(worldPoint)); }
    // Releases at the current pointer position, so letting go does not also move the pointer.
    void ReleaseMouse() { input.InjectMouse(false, input.MousePosition()); }
};

}  // namespace ferngrit::test
