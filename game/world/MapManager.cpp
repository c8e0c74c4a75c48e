/*
 * Owns the current map's root and the two creature roots, and switches between a generated or
 * restored sandbox and a level map. Init finds the roots and fills the links to other systems, and
 * must run before any map is loaded. LoadSandBoxMap builds the land, places the hero and starts a
 * one-second tick that spawns creatures and turns stone into ore; ReSetMap instead adopts a level
 * tree and initialises its children. DeleteCurrentMap stops the tick and clears both kinds. Hero
 * positions are checked against the blocks of the current map.
 */
#include "game/world/MapManager.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/assets/AssetStore.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/platform/Noise.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/rx/Scheduler.h"
#include "game/config/AssetRecordConfigs.h"
#include "game/config/ItemConfig.h"
#include "game/creatures/OrganismBase.h"
#include "game/shell/GameContext.h"
#include "game/world/BackGroupManager.h"
#include "game/world/BaseBlock.h"
#include "game/world/BaseItem.h"
#include "game/world/BlockObject.h"
#include "game/world/MapService.h"
#include "game/world/WorldWiring.h"

namespace ferngrit {

MapManager::MapManager() : links_(std::make_shared<WorldLinks>()) {}

// Copies the settings only. Roots, spawn points, countdowns and subscriptions belong to one
// running map and are not taken over. The copy gets its own links, since Init writes this
// manager's pointer into them and sharing would redirect the original.
MapManager::MapManager(const MapManager& o)
    : ManagerBase(o),
      leftWallName(o.leftWallName),
      rightWallName(o.rightWallName),
      deadZoneY(o.deadZoneY),
      levelDeadZoneY(o.levelDeadZoneY),
      trees(o.trees),
      horizonHeight(o.horizonHeight),
      horizonWidth(o.horizonWidth),
      sandBoxScale(o.sandBoxScale),
      sandBoxOffset(o.sandBoxOffset),
      sandBoxSeed(o.sandBoxSeed),
      mapLowerLimit(o.mapLowerLimit),
      treeMinCount(o.treeMinCount),
      links_(std::make_shared<WorldLinks>()) {}

MapManager::~MapManager() = default;

void MapManager::Read(const fg::FieldReader& r) {
    r.Get("leftWall", leftWallName);
    r.Get("rightWall", rightWallName);
    r.Get("deadZoneY", deadZoneY);
    // CommonSandBoxSteps overwrites deadZoneY, so the configured value is kept apart for ReSetMap
    // to restore.
    levelDeadZoneY = deadZoneY;
    r.Get("trees", trees);
    r.Get("horizonHeight", horizonHeight);
    r.Get("horizonWidth", horizonWidth);
    r.Get("sandBoxScale", sandBoxScale);
    r.Get("sandBoxOffset", sandBoxOffset);
    r.Get("mapLowerLimit", mapLowerLimit);
    r.Get("treeMinCount", treeMinCount);
}

void MapManager::OnDestroy() {
    if (sandBoxComp) sandBoxComp->Dispose();
    stateSub_.Dispose();
    keySub_.Dispose();
    // The scene holds a plain pointer to the links, so it must be withdrawn before they go. The
    // comparison leaves the entry alone when another manager has registered its own links since.
    if (scene() && scene()->Service<WorldLinks>() == links_.get()) scene()->SetService<WorldLinks>(nullptr);
}

SandBoxShape MapManager::Shape() const {
    SandBoxShape s;
    s.horizonHeight = horizonHeight;
    s.horizonWidth = horizonWidth;
    s.sandBoxScale = sandBoxScale;
    s.sandBoxOffset = sandBoxOffset;
    s.sandBoxSeed = sandBoxSeed;
    s.mapLowerLimit = mapLowerLimit;
    return s;
}

void MapManager::Init() {
    mapRoot = gameObject()->Find("MapRoot");
    monsterRoot = gameObject()->Find("MonsterRoot");
    neutralRoot = gameObject()->Find("NeutralRoot");
    leftWall = gameObject()->Find(leftWallName);
    rightWall = gameObject()->Find(rightWallName);
    // ReSetMap, UpdateRandomBlockCount and SubLastRandomBlockCount use this subject without a null
    // check, so Init has to come before them.
    lastRandomBlockCountSubject = std::make_shared<fg::Subject<int>>();
    links_->mapManager = this;
    FillEngineLinks(*links_, scene(), context);
    if (scene()) scene()->SetService<WorldLinks>(links_.get());
    // The hero walks through dropped items (its pick-up trigger still meets them): one left lying when
    // the backpack is full is no step to stand on.
    int item = fg::Layers::NameToLayer("Item"), hero = fg::Layers::NameToLayer("Player");
    if (links_->physics && item >= 0 && hero >= 0) links_->physics->SetLayerCollision(item, hero, false);
}

void MapManager::OnStart() {
    // Disposing first keeps a repeated OnStart from leaving two handlers that both react.
    stateSub_.Dispose();
    stateSub_ = links_->gameStateChanged.Subscribe([this](const int& state) {
        if (state == 0) DeleteCurrentMap();
    });
    keySub_.Dispose();
    // Without a settings object the keys are on; with one, the developer_keys setting decides.
    bool developerKeys = !links_->settings || links_->settings->GetBool("developer_keys");
    if (developerKeys && links_->scheduler && links_->input) {
        fg::Input* input = links_->input;
        keySub_ = links_->scheduler->EveryUpdate().Subscribe([this, input](const uint64_t&) {
            if (input->GetKeyDown("c")) LevelClear();
        });
    }
}

// Creates a creature root that is absent or already marked for destruction. A marked one is still
// reachable, but creatures put under it would vanish with it.
void MapManager::EnsureCreatureRoots() {
    fg::Scene* s = scene();
    if (s == nullptr) return;
    if (monsterRoot == nullptr || monsterRoot->IsDestroyPending())
        monsterRoot = s->CreateObject("MonsterRoot", gameObject());
    if (neutralRoot == nullptr || neutralRoot->IsDestroyPending())
        neutralRoot = s->CreateObject("NeutralRoot", gameObject());
}

// Places one block in the current map, or returns null when the item has no config or its object
// has no BaseBlock. An object already obtained is then destroyed, so no stray block stays in the
// scene.
BaseBlock* MapManager::PlaceBlock(int itemID, fg::Vec2 position) {
    const ItemConfig* config = links_->ItemConfigOf(itemID);
    fg::GameObject* object = links_->getBlock ? links_->getBlock(itemID) : nullptr;
    auto* block = object ? object->GetComponent<BaseBlock>() : nullptr;
    if (config == nullptr || block == nullptr) {
        if (object && scene()) scene()->Destroy(object);
        return nullptr;
    }
    // The parent is settled before the position, so that the position set next is the final one;
    // Init comes last and finds the block in its place.
    if (object->parent() != mapRoot && mapRoot) object->SetParent(mapRoot, false);
    object->SetPosition(position);
    block->Init(*config);
    return block;
}

// Replaces the current map with a sandbox. With isLoadMap false the old save is dropped and land,
// ores, creatures and trees are generated; with true the saved objects are restored. Both paths
// then activate the root, place the hero and start the tick. Nothing happens without a scene.
void MapManager::LoadSandBoxMap(bool isLoadMap) {
    fg::Scene* s = scene();
    if (s == nullptr) return;
    // Stops the previous sandbox's tick; otherwise two would run at once. The fresh group takes
    // the new one in CommonSandBoxSteps.
    if (sandBoxComp) sandBoxComp->Dispose();
    sandBoxComp = std::make_shared<fg::SubscriptionGroup>();
    if (mapRoot && !mapRoot->IsDestroyPending()) s->Destroy(mapRoot);
    mapRoot = s->CreateObject("SandBoxMap", gameObject());
    // Built while inactive, so each block's collider enters the physics world once, in its place.
    mapRoot->SetActive(false);
    EnsureCreatureRoots();
    MapService* mapService = links_->mapService;
    if (!isLoadMap) {
        if (mapService) {
            mapService->DeleteMapData();
            mapService->mapData.playerRebirthPoint = {};  // a new world has no bed slept in yet
        }
        // The sky read the old save when the game started; a new world starts on day 1 at noon.
        if (links_->backGroupManager) links_->backGroupManager->StartNewWorldClock();
        if (links_->clearSandBoxItems) links_->clearSandBoxItems();
        fg::Random& random = links_->random ? *links_->random : fg::Random::Global();
        // The seed must be drawn before Shape() is called below, because Shape copies it into the
        // generator's input.
        sandBoxSeed = random.Value();
        float heroX = links_->heroCentre ? links_->heroCentre().x : 0.0f;
        MapMineConfig mines = mapService ? mapService->mapMineConfig : MapMineConfig{};
        SandBoxLayout layout = GenerateSandBox(Shape(), mines, heroX, random, fg::Perlin01);
        for (const auto& b : layout.blocks)
            PlaceBlock(b.itemID, {static_cast<float>(b.x), static_cast<float>(b.y)});
        // The point lists are stored before the spawn calls, which read them from the members.
        organismOriginPoints = std::move(layout.organismOriginPoints);
        organismPoints = std::move(layout.organismPoints);
        enemyOrganismPoints = std::move(layout.enemyOrganismPoints);
        const OrganismAssetConfigs* cfg = links_->organismConfigs;
        SpawnNeutral(cfg ? cfg->startCreateNeutralOrganismCount : 0);
        SpawnMonsters(cfg ? cfg->startCreateMonsterCount : 0);
        PlantTrees(std::move(layout.treePoints));
    } else {
        if (mapService) {
            // The generated land (ten columns past each wall), from a little below the floor to well above
            // the highest tree.
            const float edge = static_cast<float>(horizonWidth) + 11.0f;
            // With a horizonWidth of 100 the edge is 111, so x from -111 to 111 is accepted.
            mapService->loadBounds = {-edge, edge, mapLowerLimit - 5.0f, 500.0f};
            mapService->LoadMapDataToInstantiate(mapRoot, monsterRoot, neutralRoot);
        }
        organismOriginPoints.clear();
        organismPoints.clear();
        enemyOrganismPoints.clear();
        // A save holds no spawn columns, so they are rebuilt one per x; a width of 3 gives -3 to
        // 2. The other two lists stay empty until the tick first calls RebuildSpawnPoints.
        for (int x = -horizonWidth; x < horizonWidth; ++x)
            organismOriginPoints.push_back({static_cast<float>(x), 0});
    }
    // Activation comes before PlaceHero, whose search for blocks in the way does not ask for
    // inactive objects.
    mapRoot->SetActive(true);
    MapPosition saved = mapService ? mapService->GetSavePlayerPosition() : MapPosition{};
    PlaceHero({saved.x, saved.y});
    // A new world puts a little food by the hero: a newcomer reads the recipes before finding any.
    if (!isLoadMap && links_->getItem && links_->heroPosition) {
        fg::Vec2 hero = links_->heroPosition();
        // The apples lie in a row to the hero's right, at 1.5, 1.9, 2.3 and so on from its x, and
        // one unit above it.
        for (int i = 0; i < kNewWorldApples; ++i)
            links_->getItem(kAppleItemID, {hero.x + 1.5f + 0.4f * static_cast<float>(i), hero.y + 1.0f},
                            false);
    }
    CommonSandBoxSteps();
}

void MapManager::PlaceHero(fg::Vec2 wanted) {
    if (links_->placeHero) links_->placeHero(ResolveHeroPosition(wanted));
}

// Sets up what new and restored sandboxes share: dead line, camera limit, walls and the tick. The
// subscription goes into sandBoxComp, which LoadSandBoxMap must have created and whose disposal
// stops the tick.
void MapManager::CommonSandBoxSteps() {
    deadZoneY = mapLowerLimit;
    if (links_->setCameraNumericBoundaries) links_->setCameraNumericBoundaries(30, mapLowerLimit);
    if (leftWall) {
        leftWall->SetPosition({static_cast<float>(-horizonWidth), 0});
        leftWall->SetActive(true);
    }
    if (rightWall) {
        rightWall->SetPosition({static_cast<float>(horizonWidth), 0});
        rightWall->SetActive(true);
    }
    const OrganismAssetConfigs* cfg = links_->organismConfigs;
    // The countdowns are in ticks of one second. Without a config they start at 0, which runs out
    // on the first tick.
    updateNeutralTime = cfg ? cfg->neutralOrganismCycle : 0;
    updateMonsterTime = cfg ? cfg->monsterCycle : 0;
    updateStoneToMineTime = links_->mapService ? links_->mapService->mapMineConfig.changeInterval : 0;
    if (links_->scheduler)
        sandBoxComp->Add(
            links_->scheduler->Interval(1.0).Subscribe([this](const int64_t&) { SandBoxTick(); }));
}

// Runs once a second and lowers three independent countdowns. One set to 30 acts on the 30th tick
// and is then reloaded; one reloaded with 0 acts on every tick.
void MapManager::SandBoxTick() {
    const OrganismAssetConfigs* cfg = links_->organismConfigs;
    fg::Random& random = links_->random ? *links_->random : fg::Random::Global();
    if (--updateNeutralTime <= 0) {
        // Digging and building change the surface, so the points are measured again right before
        // they are used.
        RebuildSpawnPoints();
        updateNeutralTime = cfg ? cfg->neutralOrganismCycle : 0;
        int most = cfg ? cfg->cycleCreateNeutralOrganismrCount : 0;
        // The upper bound of Range is exclusive, so most + 1 makes most itself possible. The test
        // above keeps the range from being empty.
        if (most >= 1) SpawnNeutral(random.Range(1, most + 1));
    }
    if (--updateMonsterTime <= 0) {
        RebuildSpawnPoints();
        updateMonsterTime = cfg ? cfg->monsterCycle : 0;
        int most = cfg ? cfg->cycleCreateMonsterCount : 0;
        if (most >= 1) SpawnMonsters(random.Range(1, most + 1));
    }
    if (--updateStoneToMineTime <= 0) {
        updateStoneToMineTime = links_->mapService ? links_->mapService->mapMineConfig.changeInterval : 0;
        ChangeStoneToMine();
    }
}

// Drops a ray in each origin column from y 20 over a length of 30, down to y -10, and takes the
// place one unit above the object it hits. A block at (4, 2) gives the point (4, 3). A column
// where nothing is hit has no point this time.
void MapManager::RebuildSpawnPoints() {
    organismPoints.clear();
    enemyOrganismPoints.clear();
    if (links_->physics == nullptr) return;
    float c = links_->heroCentre ? links_->heroCentre().x : 0.0f;
    for (const auto& origin : organismOriginPoints) {
        auto hit = links_->physics->RayCast({origin.x, 20}, {0, -1}, 30, fg::Layers::kAll, false);
        if (!hit || hit->collider == nullptr) continue;
        fg::Vec2 p = hit->collider->gameObject()->Position() + fg::Vec2{0, 1};
        organismPoints.push_back(p);
        // Monsters get no point in columns closer to the hero than the clearance. The comparison
        // is strict, so a column exactly at that distance is kept.
        if (!(c - kEnemyPointClearance < origin.x && origin.x < c + kEnemyPointClearance))
            enemyOrganismPoints.push_back(p);
    }
}

// Shared by both creature kinds, which differ in root, cap, points and getter. The children
// already under the root go into SpawnCount with the cap. Each creature draws its point
// independently, so two may start at the same one.
void MapManager::Spawn(fg::GameObject* root, int cap, const std::vector<fg::Vec2>& points, int count,
                       bool monsters) {
    if (root == nullptr || points.empty()) return;
    auto& get = monsters ? links_->getRandomMonster : links_->getRandomNeutralOrganisms;
    if (!get) return;
    fg::Random& random = links_->random ? *links_->random : fg::Random::Global();
    int n = SpawnCount(cap, static_cast<int>(root->ChildCount()), count);
    for (int i = 0; i < n; ++i) {
        fg::Vec2 at = points[static_cast<size_t>(random.Range(0, static_cast<int>(points.size())))];
        // The getter may return null; that turn is then lost and not repeated.
        if (OrganismBase* organism = get(root, at)) organism->Init();
    }
}

void MapManager::SpawnNeutral(int count) {
    const OrganismAssetConfigs* cfg = links_->organismConfigs;
    Spawn(neutralRoot, cfg ? cfg->maxNeutralOrganismCount : 0, organismPoints, count, false);
}

void MapManager::SpawnMonsters(int count) {
    const OrganismAssetConfigs* cfg = links_->organismConfigs;
    Spawn(monsterRoot, cfg ? cfg->maxMonsterCount : 0, enemyOrganismPoints, count, true);
}

// Plants randomly chosen tree templates at randomly chosen points, leaving out tree blocks whose
// cell is occupied. The list is taken by value because used points are erased from it.
void MapManager::PlantTrees(std::vector<fg::Vec2> treePoints) {
    fg::Random& random = links_->random ? *links_->random : fg::Random::Global();
    int n = TreeCount(treeMinCount, static_cast<int>(treePoints.size()), random);
    if (trees.empty() || links_->assets == nullptr || scene() == nullptr || mapRoot == nullptr) return;
    // Trees stand every few columns and are wider than that: a block never goes into a taken cell.
    std::unordered_set<int64_t> taken;
    // Packs a rounded cell into one key, x in the upper 32 bits and y in the lower. The unsigned
    // cast stops a negative y from spreading its sign over x: (2, -1) becomes 0x2FFFFFFFF.
    auto cell = [](fg::Vec2 p) {
        return (static_cast<int64_t>(std::lround(p.x)) << 32) ^ static_cast<uint32_t>(std::lround(p.y));
    };
    // The sandbox root is still inactive at this point, hence the argument true, which includes
    // inactive objects.
    for (BaseBlock* block : mapRoot->GetComponentsInChildren<BaseBlock>(true))
        if (!block->gameObject()->IsDestroyPending()) taken.insert(cell(block->gameObject()->Position()));
    for (int i = 0; i < n && !treePoints.empty(); ++i) {
        const std::string& name = trees[static_cast<size_t>(random.Range(0, static_cast<int>(trees.size())))];
        size_t at = static_cast<size_t>(random.Range(0, static_cast<int>(treePoints.size())));
        const fg::Template* t = links_->assets->GetTemplate(name);
        if (t) {
            fg::GameObject* tree = scene()->Instantiate(t->Prototype(), mapRoot);
            tree->SetPosition(treePoints[at]);
            // Runs backwards so that a part leaving the child list cannot shift the ones still to
            // be visited.
            for (size_t k = tree->ChildCount(); k-- > 0;) {
                fg::GameObject* part = tree->Child(k);
                if (part->GetComponent<BaseBlock>() == nullptr) continue;
                // insert does both jobs: it reports a taken cell, and it claims a free one against
                // the trees that follow.
                if (!taken.insert(cell(part->Position())).second) scene()->Destroy(part);
            }
            InitBlockGroup(tree);
        }
        // The point is used up even when the template was not found, so no two trees share a point
        // and the candidates shrink each turn.
        treePoints.erase(treePoints.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

// Turns some stones into ore in place, away from beds and the hero. One walk collects stones and
// beds and counts the ore; a second draws for each stone. Blocks that are inactive or about to be
// destroyed count for nothing.
void MapManager::ChangeStoneToMine() {
    if (mapRoot == nullptr || links_->mapService == nullptr) return;
    const MapMineConfig& mines = links_->mapService->mapMineConfig;
    fg::Random& random = links_->random ? *links_->random : fg::Random::Global();
    fg::Vec2 hero = links_->heroPosition ? links_->heroPosition() : fg::Vec2{};
    std::vector<BaseBlock*> stones;
    std::vector<fg::Vec2> beds;
    size_t ores = 0;
    for (BaseBlock* block : mapRoot->GetComponentsInChildren<BaseBlock>()) {
        if (!block->active || block->gameObject()->IsDestroyPending()) continue;
        if (block->itemID == kStoneItemID)
            stones.push_back(block);
        else if (block->itemID == kBedItemID)
            beds.push_back(block->Position());
        else if (std::find(mines.changeMines.begin(), mines.changeMines.end(), block->itemID) !=
                 mines.changeMines.end())
            ++ores;
    }
    // Ore stays scarce: the change rests while ore holds its share of the rock.
    const size_t rock = stones.size() + ores;
    // Integer arithmetic avoids rounding. With a share of 5, 190 stones and 10 ores make 200 rock,
    // and 1000 >= 1000 ends the call. With 8 ores in 200 rock the cap is 10, so at most two stones
    // change. A share of 0 or less sets no limit.
    if (mines.maxMineShare > 0 && ores * 100 >= rock * static_cast<size_t>(mines.maxMineShare)) return;
    size_t oreCap = mines.maxMineShare > 0 ? rock * static_cast<size_t>(mines.maxMineShare) / 100 : rock;
    // Distances are compared squared, which spares a square root for every pair of stone and bed.
    const float bedR2 = mines.radiusFromBed * mines.radiusFromBed;
    const float heroR2 = mines.radiusFromPlayer * mines.radiusFromPlayer;
    for (BaseBlock* stone : stones) {
        // The draw is 0 to 100 inclusive; with a changeChance of 5, a stone goes on when it draws
        // 0 to 5.
        int r = random.Range(0, 101);
        fg::Vec2 p = stone->Position();
        bool nearBed = false;
        for (const auto& b : beds)
            if ((b - p).LengthSquared() < bedR2) {
                nearBed = true;
                break;
            }
        if (nearBed || r > mines.changeChance || (hero - p).LengthSquared() < heroR2) continue;
        int ore = DrawMine(mines, random);
        // A negative ore means that none was drawn. An ore that may not form at this height leaves
        // the stone as it is.
        const ItemConfig* config =
            ore >= 0 && MineFormsAt(mines, ore, p.y) ? links_->ItemConfigOf(ore) : nullptr;
        if (config && ores < oreCap) {
            // The same block object takes on the ore's config, so it keeps its position and
            // parent. The count rises at once, so the cap holds within this pass too.
            stone->Init(*config);
            ++ores;
        }
    }
}

// Replaces whatever is loaded with the current level's tree. The creature roots are ensured first,
// since the creatures of the new tree are moved under them. A map that cannot be had becomes an
// empty one.
void MapManager::ReSetMap() {
    EnsureCreatureRoots();
    DeleteCurrentMap();
    if (leftWall) leftWall->SetActive(false);
    if (rightWall) rightWall->SetActive(false);
    // A sandbox lowers the dead line to its bottom row; a level has its own.
    deadZoneY = levelDeadZoneY;
    mapRoot = links_->mapService ? links_->mapService->GetCurrentMapObject(gameObject()) : nullptr;
    if (mapRoot == nullptr && scene()) mapRoot = scene()->CreateObject("EmptyMap", gameObject());
    // The index advances only past children that stay. Moving an organism to its own root takes it
    // out of this list and the next child slides into slot i, so advancing there would skip one.
    for (size_t i = 0; mapRoot && i < mapRoot->ChildCount();) {
        fg::GameObject* child = mapRoot->Child(i);
        if (auto* block = child->GetComponent<BaseBlock>()) {
            if (const ItemConfig* config = links_->ItemConfigOf(block->itemID)) block->Init(*config);
            ++i;
        } else if (auto* organism = child->GetComponent<OrganismBase>()) {
            bool enemy = child->name().find("Enemy") != std::string::npos;
            child->SetParent(enemy ? monsterRoot : neutralRoot, true);
            organism->Init();
        } else if (auto* item = child->GetComponent<BaseItem>()) {
            if (const ItemConfig* config = links_->ItemConfigOf(item->itemID)) item->Init(*config, false);
            ++i;
        } else {
            ++i;
        }
    }
    currentRandomBlockCount = 0;
    // Tells subscribers that the count starts again at 0 for this map.
    lastRandomBlockCountSubject->OnNext(currentRandomBlockCount);
}

void MapManager::SaveCurrentMap() {
    if (links_->mapService) links_->mapService->SaveMapData(mapRoot, monsterRoot, neutralRoot);
}

// Stops the sandbox tick, destroys the map and recycles the creatures, whose roots stay for the
// next map. It can be called with no map loaded.
void MapManager::DeleteCurrentMap() {
    if (sandBoxComp) sandBoxComp->Dispose();
    if (mapRoot && scene()) scene()->Destroy(mapRoot);
    mapRoot = nullptr;
    for (fg::GameObject* root : {monsterRoot, neutralRoot}) {
        if (root == nullptr) continue;
        // Backwards, because recycling may take the child out of the root and shift those after
        // it.
        for (size_t i = root->ChildCount(); i-- > 0;) {
            fg::GameObject* child = root->Child(i);
            if (child->IsDestroyPending()) continue;
            if (auto* organism = child->GetComponent<OrganismBase>()) organism->OnRecycle();
        }
    }
}

void MapManager::LevelClear() {
    // Ends the game as won, but only while a level is being played; a sandbox cannot be cleared.
    if (links_->Processing() && !links_->SandBox() && links_->gameFinished) links_->gameFinished(true);
}

void MapManager::UpdateRandomBlockCount() {
    currentRandomBlockCount += 1;
    lastRandomBlockCountSubject->OnNext(currentRandomBlockCount);
}

fg::Observable<int> MapManager::SubLastRandomBlockCount() {
    return lastRandomBlockCountSubject->AsObservable();
}

// Gives the screen position of the marker Mask_index, or its world position without a camera. With
// no map or no such marker the result is (0, 0).
fg::Vec2 MapManager::GetRootGuideMaskPoint(int index) const {
    if (mapRoot == nullptr) return {};
    fg::GameObject* mask = mapRoot->Find("Mask_" + std::to_string(index));
    if (mask == nullptr) return {};
    return links_->camera ? links_->camera->WorldToScreen(mask->Position()) : mask->Position();
}

// Finds the highest active block whose x rounds to 0 and returns the cell above it: a top at y 4
// gives (0, 5). An empty column gives (0, 0).
fg::Vec2 MapManager::TopOfColumnZero() const {
    bool found = false;
    float top = 0;
    if (mapRoot) {
        for (BaseBlock* block : mapRoot->GetComponentsInChildren<BaseBlock>()) {
            if (!block->active || block->gameObject()->IsDestroyPending()) continue;
            fg::Vec2 p = block->Position();
            if (std::lround(p.x) != 0) continue;
            if (!found || p.y > top) top = p.y;
            found = true;
        }
    }
    return found ? fg::Vec2{0, std::round(top) + 1} : fg::Vec2{};
}

bool MapManager::InsideSandBox(fg::Vec2 p) const {
    // Between the walls, above the dead line and below a sky the hero can climb to (NaN fails every test).
    const float top = static_cast<float>(horizonHeight) + 200.0f;
    return std::fabs(p.x) <= static_cast<float>(horizonWidth) && p.y >= mapLowerLimit && p.y <= top;
}

// Returns the wanted position unless it is outside the world or its cell holds a block, and
// otherwise the top of column zero. Blocks whose config has IsCollider 0 do not count, while a
// block without a config does. Only the hero's own cell is tested. With no map the position comes
// back unchecked.
fg::Vec2 MapManager::ResolveHeroPosition(fg::Vec2 wanted) const {
    if (mapRoot == nullptr) return wanted;
    if (!InsideSandBox(wanted)) {
        fg::log::Error(
            "MapData: the saved hero position ({}, {}) is outside the world; the hero starts at the start",
            wanted.x, wanted.y);
        return TopOfColumnZero();
    }
    // InsideSandBox has refused NaN and infinity by now, for which lround has no usable result.
    // The position (3.4, 2.6) is tested as cell (3, 3).
    long cx = std::lround(wanted.x), cy = std::lround(wanted.y);
    for (BaseBlock* block : mapRoot->GetComponentsInChildren<BaseBlock>()) {
        if (!block->active || block->gameObject()->IsDestroyPending()) continue;
        if (block->itemConfig && block->itemConfig->IsCollider == 0) continue;
        fg::Vec2 p = block->Position();
        if (std::lround(p.x) == cx && std::lround(p.y) == cy) return TopOfColumnZero();
    }
    return wanted;
}

// A saved rebirth point is used only if one was set and it lies inside the sandbox; otherwise the
// hero returns to the top of column zero.
fg::Vec2 MapManager::GetRebirthPoint() const {
    if (links_->mapService && links_->mapService->mapData.HasRebirthPoint()) {
        const MapPosition& p = links_->mapService->mapData.playerRebirthPoint;
        if (InsideSandBox({p.x, p.y})) return {p.x, p.y};
    }
    return TopOfColumnZero();
}

}  // namespace ferngrit
