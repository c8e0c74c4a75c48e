/*
 * Turns level map texts into templates and keeps the sandbox world in the key-value store. Init
 * reads the saved world and the player's level, then starts asynchronous loads that end in
 * Arrived, which builds one template per map name. GetCurrentMapObject drops the previous map
 * copy, lets the window of loaded maps slide to the current level, and instantiates that level's
 * template. SaveMapData flattens the live scene roots into parallel arrays in mapData, and
 * LoadMapDataToInstantiate walks those arrays to refill the roots from the pools. Both depend on
 * entry i of each array describing the same block or creature.
 */
#include "game/world/MapService.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonParse.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/config/AssetRecordConfigs.h"
#include "game/config/ItemConfig.h"
#include "game/creatures/OrganismBase.h"
#include "game/shell/GameContext.h"
#include "game/shell/ePoolType.h"
#include "game/world/BackGroupManager.h"
#include "game/world/BaseBlock.h"
#include "game/world/MapManager.h"
#include "game/world/WorldLinks.h"

namespace ferngrit {

MapService::MapService() = default;
// Both handlers capture this, so they are disconnected before the members they use go away.
MapService::~MapService() {
    pauseSub_.Dispose();
    quitSub_.Dispose();
}

namespace {

// A store set on the links wins over the context's one. The result is null when neither has one,
// so callers test it before use.
fg::KeyValueStore* StoreOf(const WorldLinks* links, const GameContext* context) {
    if (links && links->store) return links->store;
    return context ? context->store : nullptr;
}

fg::AssetStore* AssetsOf(const WorldLinks* links, const GameContext* context) {
    if (links && links->assets) return links->assets;
    return context ? context->assets : nullptr;
}

// Decides which root a restored creature goes under, since the save keeps enemies and neutrals in
// one list. The strings must match the saved pool type names letter for letter, spelling included.
bool IsEnemyKind(const std::string& kind) {
    return kind == "Enemey_0" || kind == "Enemey_1" || kind == "Enemey_2";
}

}  // namespace

// The links' level callback, when set, overrides the number Init read from the store, so the map
// window follows the running game rather than the last stored record.
int MapService::CurrentLevel() const {
    if (links && links->level) return links->level();
    return level;
}

// The counters are reset before any load starts, because each counted arrival adds to
// asyncLoadedCount and CheckDone compares the total.
void MapService::Init() {
    asyncLoadDone = false;
    asyncLoadedCount = 0;
    if (!links && context && context->scene) links = context->scene->Service<WorldLinks>();
    fg::KeyValueStore* store = StoreOf(links, context);
    mapData = MapData{};
    storedWorldUnusable_ = false;
    fg::StoreRead read = store ? store->Read(kMapDataKey) : fg::StoreRead{};
    // Text that is found but does not parse leaves mapData at its defaults and is moved out of the
    // way, so later code never works on a half-read world.
    if (read.Found()) {
        if (auto parsed = MapDataFromJson(read.value))
            mapData = std::move(*parsed);
        else
            SetAsideUnreadable(*store, read.value);
    }
    level = 1;
    // A missing record, a non-object or a non-integer level leaves the level at 1.
    if (auto user = store ? store->Get("UserDatas") : std::nullopt) {
        auto j = fg::ParseJson(*user, "UserDatas");
        if (j.is_object() && j.contains("level") && j["level"].is_number_integer())
            level = j["level"].get<int>();
    }
    // Levels past 20 share the value 21 and those below 1 become 1: a stored 35 gives 21, a stored
    // 0 gives 1, and 20 stays 20.
    if (level > 20) level = 21;
    if (level < 1) level = 1;
    for (const auto& name : MapWindow::WindowNames(level)) LoadMap(name, true);
    if (fg::AssetStore* assets = AssetsOf(links, context)) {
        // Text that fails to parse keeps the present mapMineConfig but still counts as arrived, so
        // a bad config cannot hold up asyncLoadDone.
        assets->LoadText("MapMineConfigs", [this](const std::string& text) {
            if (auto parsed = ParseMapMineConfig(text)) mapMineConfig = *parsed;
            ++asyncLoadedCount;
            CheckDone();
        });
    }
    if (context && context->input) {
        // Subscribed before the player record's service, so the world is saved first.
        auto saveIfPlaying = [this] {
            // The links are read when the event fires, not when the handler is made, so links
            // found later in OnStart are picked up. Outside a running sandbox nothing is saved.
            WorldLinks* l = links;
            if (l && l->mapManager && l->SandBox() && l->Processing()) l->mapManager->SaveCurrentMap();
        };
        // The event also carries false, which is ignored, so only entering the pause saves.
        pauseSub_ = context->input->OnPause().Subscribe([saveIfPlaying](const bool& paused) {
            if (paused) saveIfPlaying();
        });
        quitSub_ = context->input->OnQuit().Subscribe([saveIfPlaying](const fg::Unit&) { saveIfPlaying(); });
    }
}

void MapService::SetAsideUnreadable(fg::KeyValueStore& store, const std::string& text) {
    // Kept under its own timestamped key and removed from "MapData" in one write, so Continue is off and
    // neither this nor an earlier unreadable save is lost.
    const std::string stamp = std::string(kUnreadableKeyPrefix) + fg::NowLocalText();
    std::string aside = stamp;
    // If the timestamped key is taken, ".2", ".3" and so on are tried until a free one is found,
    // so two set-asides with the same stamp do not overwrite each other.
    for (int n = 2; store.Has(aside); ++n) aside = stamp + "." + std::to_string(n);
    bool kept = store.Write(fg::StoreBatch{}.Set(aside, text).Delete(kMapDataKey));
    // When the write fails, the unreadable text is still under the map key. This flag makes
    // HasMapData answer false even though the key exists.
    storedWorldUnusable_ = !kept;
    if (kept)
        fg::log::Error("MapData: the saved sandbox cannot be read; kept under \"{}\", a new world is needed",
                       aside);
    else
        fg::log::Error("MapData: the saved sandbox cannot be read, and keeping it aside failed");
}

// Second chance to find the links, for when the scene had no WorldLinks service yet during Init.
void MapService::OnStart() {
    if (!links && context && context->scene) links = context->scene->Service<WorldLinks>();
}

void MapService::CheckDone() {
    // The total mixes counted map arrivals with the mine config, in whatever order they finish.
    // Changing what Init loads means changing this threshold too.
    if (asyncLoadedCount >= 4) asyncLoadDone = true;
}

void MapService::LoadMap(const std::string& name, bool counted) {
    fg::AssetStore* assets = AssetsOf(links, context);
    if (assets == nullptr) return;
    // A name already being loaded is not requested again. It is recorded before LoadText is
    // called, so even a callback that ran at once would find its entry to erase.
    if (std::find(inFlight_.begin(), inFlight_.end(), name) != inFlight_.end()) return;
    inFlight_.push_back(name);
    assets->LoadText(name, [this, name, counted](const std::string& text) { Arrived(name, text, counted); });
}

// Maps a kind to a prototype through the pool config, which is read on first need and retried
// while the table is empty. A kind without an entry is tried as a template name itself, and null
// means no such template exists.
const fg::GameObject* MapService::TemplateFor(const std::string& kind) {
    fg::AssetStore* assets = AssetsOf(links, context);
    if (assets == nullptr) return nullptr;
    if (poolTemplates_.empty() && assets->Has(fg::AssetStore::Kind::Record, "PoolObjectAssetConfigs")) {
        if (const auto* record = assets->Record("PoolObjectAssetConfigs")) {
            if (auto configs = ParsePoolObjectAssetConfigs(record->dump()))
                for (const auto& e : configs->poolObjects) poolTemplates_[e.poolType] = e.template_;
        }
    }
    auto it = poolTemplates_.find(kind);
    std::string name = it != poolTemplates_.end() ? it->second : kind;
    if (!assets->Has(fg::AssetStore::Kind::Template, name)) return nullptr;
    const fg::Template* t = assets->GetTemplate(name);
    return t ? &t->Prototype() : nullptr;
}

void MapService::Arrived(const std::string& name, const std::string& text, bool counted) {
    std::erase(inFlight_, name);
    fg::AssetStore* assets = AssetsOf(links, context);
    // The legend is parsed once, on the first arrival that finds its text, and reused for later
    // maps.
    if (!legend_ && assets) {
        if (auto legendText = assets->Text("legend")) legend_ = MapLegend::Parse(*legendText);
    }
    if (legend_) {
        mapTemplates[name] = BuildLevelMap(name, text, *legend_,
                                           [this](const std::string& kind) { return TemplateFor(kind); });
        window_.Arrived(name);
    } else {
        fg::log::Error("{}: no legend for the level maps", name);
    }
    // Counted even when no legend was available and no template was built, so loading can still
    // finish. Loads made by a window slide or LoadWindowNow pass false and leave the startup total
    // alone.
    if (counted) {
        ++asyncLoadedCount;
        CheckDone();
    }
}

// Having the key is not enough: a failed read or unreadable text that could not be set aside also
// counts as no saved world.
bool MapService::HasMapData() const {
    fg::KeyValueStore* store = StoreOf(links, context);
    return store && !storedWorldUnusable_ && !store->ReadFailed(kMapDataKey) && store->Has(kMapDataKey);
}

// The old copy goes first, and that step may also slide the window and drop a template, so the
// lookup has to come after it. Returns null if the level's template is not loaded or there is no
// scene to build in.
fg::GameObject* MapService::GetCurrentMapObject(fg::GameObject* parent) {
    DestroyCurrentMap();
    std::string key = MapWindow::MapName(MapIndex());
    auto it = mapTemplates.find(key);
    fg::Scene* scene = parent ? parent->scene() : (links ? links->scene : nullptr);
    if (it == mapTemplates.end() || !it->second || scene == nullptr) {
        fg::log::Error("没有该指定名称的地图: {}", key);
        return nullptr;
    }
    currentMapInstantiate = scene->Instantiate(*it->second, parent);
    fg::GameObject* copy = currentMapInstantiate;
    std::weak_ptr<bool> alive = alive_;
    // The scene can destroy the copy by itself, which would leave the raw pointer dangling. The
    // comparison matters when an older copy's notice comes after a new map was made: the newer
    // pointer must stay.
    copy->OnDestroyed([this, copy, alive] {
        if (alive.expired()) return;  // the scene outlived the service
        if (currentMapInstantiate == copy) currentMapInstantiate = nullptr;
    });
    return copy;
}

void MapService::DestroyCurrentMap() {
    if (currentMapInstantiate) {
        if (fg::Scene* s = currentMapInstantiate->scene()) s->Destroy(currentMapInstantiate);
        currentMapInstantiate = nullptr;
    }
    // Taken before the slide, so it lists the window as it stood for the map being left.
    forMapKeyArray = window_.Loaded();
    MapWindow::Slide slide = window_.SlideTo(CurrentLevel());
    // Nothing to release means the window stays put, and no loads are started either.
    if (slide.release.empty()) return;
    mapTemplates.erase(slide.release);
    if (fg::AssetStore* assets = AssetsOf(links, context)) assets->Release(slide.release);
    for (const auto& name : slide.load) LoadMap(name, false);
}

// Fills gaps in the current window straight away with text the asset store returns directly,
// skipping maps that already have a template.
void MapService::LoadWindowNow() {
    fg::AssetStore* assets = AssetsOf(links, context);
    if (assets == nullptr) return;
    for (const auto& name : MapWindow::WindowNames(CurrentLevel())) {
        if (mapTemplates.count(name)) continue;
        if (auto text = assets->Text(name)) Arrived(name, *text, false);
    }
}

void MapService::SaveMapData(fg::GameObject* mapRoot, fg::GameObject* monsterRoot,
                             fg::GameObject* neutralRoot) {
    MapPosition rebirth = mapData.playerRebirthPoint;
    // mapData is rebuilt from nothing so blocks and creatures of an earlier save do not pile up.
    // The rebirth point is carried across because it is not read back from the scene.
    mapData = MapData{};
    mapData.playerRebirthPoint = rebirth;
    if (links && links->heroPosition) {
        fg::Vec2 p = links->heroPosition();
        mapData.playerPosition = {p.x, p.y, 0};
    }
    if (links && links->backGroupManager) {
        mapData.sandBoxTime = links->backGroupManager->GetTotalTime();
        mapData.sandBoxDay = links->backGroupManager->GetTotalDay();
    }
    // Returns true only if the object was saved as a block. Position and ID are pushed together to
    // keep the two arrays aligned.
    auto addBlock = [this](fg::GameObject* o) {
        auto* block = o->GetComponent<BaseBlock>();
        if (block == nullptr || !block->active || o->IsDestroyPending()) return false;
        fg::Vec2 p = o->Position();
        mapData.blockPositions.push_back({p.x, p.y, 0});
        mapData.blockIDs.push_back(block->itemID);
        return true;
    };
    if (mapRoot) {
        mapData.blockPositions.reserve(mapRoot->ChildCount());
        mapData.blockIDs.reserve(mapRoot->ChildCount());
        for (size_t i = 0; i < mapRoot->ChildCount(); ++i) {
            fg::GameObject* child = mapRoot->Child(i);
            if (child->IsDestroyPending() || addBlock(child)) continue;
            // An inactive block or a creature under the map root is not a group, so its children
            // are not searched. Other children are treated as groups and searched one level deep.
            if (child->GetComponent<BaseBlock>() || child->GetComponent<OrganismBase>()) continue;
            for (size_t k = 0; k < child->ChildCount(); ++k) addBlock(child->Child(k));
        }
    }
    for (fg::GameObject* root : {monsterRoot, neutralRoot}) {
        if (root == nullptr) continue;
        for (size_t i = 0; i < root->ChildCount(); ++i) {
            fg::GameObject* child = root->Child(i);
            auto* organism = child->GetComponent<OrganismBase>();
            if (organism == nullptr || child->IsDestroyPending()) continue;
            // A dying creature (its drop still to come) would come back alive with no HP.
            if (organism->isDead || organism->CurrentHP() <= 0) continue;
            fg::Vec2 p = child->Position();
            mapData.monsterPositions.push_back({p.x, p.y, 0});
            // The kind is stored by name, which the restore turns back through PoolTypeFromName.
            mapData.monsterTypes.push_back(PoolTypeName(organism->poolType));
            mapData.monsterHP.push_back(organism->CurrentHP());
        }
    }
    if (fg::KeyValueStore* store = StoreOf(links, context)) {
        // World and player record go out in one batch, so that the stored pair describes the same
        // moment. Without a record text the world is written alone.
        fg::StoreBatch batch;
        batch.Set(kMapDataKey, MapDataToJson(mapData));
        if (links && links->playerRecordText)
            if (auto record = links->playerRecordText()) batch.Set(kPlayerRecordKey, std::move(*record));
        if (!store->Write(batch)) fg::log::Error("MapData: the sandbox could not be saved");
    }
}

bool MapService::Bounds::Contains(float x, float y) const {
    // NaN fails every comparison, so it is never inside.
    return x >= minX && x <= maxX && y >= minY && y <= maxY;
}

// Refills the roots from mapData, creatures first and then blocks. Bad entries are skipped one by
// one and totalled for the log, so one of them does not stop the rest.
void MapService::LoadMapDataToInstantiate(fg::GameObject* mapRoot, fg::GameObject* monsterRoot,
                                          fg::GameObject* neutralRoot) {
    if (!HasMapData() || links == nullptr) return;
    size_t outside = 0, overCap = 0, restored = 0;
    for (size_t i = 0; i < mapData.monsterTypes.size(); ++i) {
        const std::string& kind = mapData.monsterTypes[i];
        if (mapData.monsterHP[i] <= 0) continue;  // saved while dying by an older version
        const MapPosition& at = mapData.monsterPositions[i];
        if (!loadBounds.Contains(at.x, at.y)) {
            ++outside;
            continue;
        }
        // The cap counts attempts, made after the HP and bounds checks, so entries dropped by
        // those checks do not use it up.
        if (restored >= kMaxRestoredCreatures) {
            ++overCap;
            continue;
        }
        ++restored;
        if (!PoolTypeFromName(kind)) {
            fg::log::Error("MapData: unknown creature kind '{}'", kind);
            continue;
        }
        fg::GameObject* parent = IsEnemyKind(kind) ? monsterRoot : neutralRoot;
        fg::GameObject* object = links->getPooled ? links->getPooled(kind, parent) : nullptr;
        auto* organism = object ? object->GetComponent<OrganismBase>() : nullptr;
        if (organism == nullptr) continue;
        organism->Init();
        object->SetPosition({mapData.monsterPositions[i].x, mapData.monsterPositions[i].y});
        float hp = mapData.monsterHP[i];
        // Written after Init so the saved HP has the last word. A NaN passes the earlier "<= 0"
        // test, since that comparison is false, and is caught here, leaving the HP the creature
        // already has.
        organism->currentHP = std::isfinite(hp) ? hp : organism->currentHP;
    }
    if (outside || overCap)
        fg::log::Error("MapData: {} creatures outside the world and {} beyond the limit of {} not restored",
                       outside, overCap, kMaxRestoredCreatures);
    std::unordered_set<int64_t> cells;
    size_t blocksOutside = 0, duplicates = 0;
    for (size_t i = 0; i < mapData.blockIDs.size(); ++i) {
        int id = mapData.blockIDs[i];
        const MapPosition& at = mapData.blockPositions[i];
        // Comes before the rounding below, because lround has no defined result for NaN and
        // Contains rejects it.
        if (!loadBounds.Contains(at.x, at.y)) {
            ++blocksOutside;
            continue;
        }
        // One block per grid cell; the first saved wins.
        int64_t cell = (static_cast<int64_t>(std::lround(at.x)) << 32) ^
                       static_cast<int64_t>(static_cast<uint32_t>(std::lround(at.y)));
        // The key holds the rounded x in the upper 32 bits and y in the lower. Blocks at (3.2,
        // -1.4) and (2.9, -0.8) both round to (3, -1), so the second is counted as a duplicate.
        if (!cells.insert(cell).second) {
            ++duplicates;
            continue;
        }
        const ItemConfig* config = links->ItemConfigOf(id);
        fg::GameObject* object = links->getBlock ? links->getBlock(id) : nullptr;
        auto* block = object ? object->GetComponent<BaseBlock>() : nullptr;
        if (config == nullptr || block == nullptr) {
            fg::log::Error("MapData: no block for item {}", id);
            continue;
        }
        if (object->parent() != mapRoot && mapRoot) object->SetParent(mapRoot, false);
        object->SetPosition({mapData.blockPositions[i].x, mapData.blockPositions[i].y});
        block->Init(*config);
    }
    if (blocksOutside || duplicates)
        fg::log::Error("MapData: {} blocks outside the world and {} in cells already filled not restored",
                       blocksOutside, duplicates);
}

// Clears the world in memory and in the store but keeps the rebirth point in memory, from where
// the next SaveMapData writes it out again.
void MapService::DeleteMapData() {
    MapPosition rebirth = mapData.playerRebirthPoint;
    mapData = MapData{};
    mapData.playerRebirthPoint = rebirth;
    if (fg::KeyValueStore* store = StoreOf(links, context)) store->Delete(kMapDataKey);
}

// Without a usable saved world this is a default MapPosition, so a caller that must tell the two
// apart has to ask HasMapData.
MapPosition MapService::GetSavePlayerPosition() const {
    return HasMapData() ? mapData.playerPosition : MapPosition{};
}

// Changes memory only; the point reaches the store with the next SaveMapData.
void MapService::SavePlayerResetPoint(fg::Vec2 point) {
    mapData.playerRebirthPoint = {point.x, point.y, 0};
}

}  // namespace ferngrit
