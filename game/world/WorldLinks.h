#pragma once
// What the world's objects need of the rest of the game and of the engine. One instance, owned by the map
// manager and registered as a scene service; the launcher's wiring fills it from the services and managers
// at start (tests fill it with the pieces they build).
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Vec2.h"
#include "engine/rx/Observable.h"

namespace fg {
class AssetStore;
class Camera;
class FrameLoop;
class GameObject;
class Input;
class KeyValueStore;
class PhysicsWorld;
class Random;
class Scene;
class Scheduler;
class Settings;
class Tweens;
struct Sprite;
}  // namespace fg

namespace ferngrit {

struct ItemConfig;
struct OrganismAssetConfigs;
class BackGroupManager;
class BaseItem;
class BirthService;
class GrowthService;
class MapManager;
class MapService;
class OrganismBase;

struct WorldLinks {
    // Engine pieces.
    fg::Scene* scene = nullptr;
    fg::FrameLoop* loop = nullptr;
    fg::Scheduler* scheduler = nullptr;
    fg::Tweens* tweens = nullptr;
    fg::AssetStore* assets = nullptr;
    fg::Random* random = nullptr;
    fg::PhysicsWorld* physics = nullptr;
    fg::KeyValueStore* store = nullptr;
    fg::Input* input = nullptr;
    fg::Settings* settings = nullptr;  // null in unit tests: developer keys on
    fg::Camera* camera = nullptr;

    // The world's own services and managers.
    MapManager* mapManager = nullptr;
    MapService* mapService = nullptr;
    GrowthService* growthService = nullptr;
    BirthService* birthService = nullptr;
    BackGroupManager* backGroupManager = nullptr;

    // Item catalogue.
    std::function<const ItemConfig*(int id)> getItemConfig;
    std::function<const fg::Sprite*(int spriteIndex)> getBlockSprite;
    // A pooled block object for the item, under the map root; the caller positions and initialises it.
    std::function<fg::GameObject*(int itemID)> getBlock;
    // A dropped item under the map root, placed and initialised.
    std::function<BaseItem*(int itemID, fg::Vec2 position, bool isThrow)> getItem;
    // A dropped item starts lying in the world (counted toward the cap on lying items when it lies
    // directly under the map root).
    std::function<void(BaseItem* item)> itemLying;
    // Rolls the block drop table; false when the item has none.
    std::function<bool(int itemID, fg::Vec2 position)> dropItem;

    // Pools: an object of the kind named under `parent` (null when the kind has no pool), and recycling.
    std::function<fg::GameObject*(const std::string& kind, fg::GameObject* parent)> getPooled;
    std::function<void(fg::GameObject*)> recycle;

    // Game state.
    std::function<bool()> isSandBox;
    std::function<bool()> isProcessing;
    std::function<bool()> isNotStarted;
    fg::Observable<int> gameStateChanged;  // eGameState values
    std::function<void(bool isWin)> gameFinished;
    const OrganismAssetConfigs* organismConfigs = nullptr;
    std::function<OrganismBase*(fg::GameObject* parent, fg::Vec2 position)> getRandomMonster;
    std::function<OrganismBase*(fg::GameObject* parent, fg::Vec2 position)> getRandomNeutralOrganisms;

    // Player record and hero.
    std::function<void()> clearSandBoxItems;
    // The player record as stored under "UserDatas", written in the same transaction as the world so the
    // two never disagree after a crash; null (or nothing) when the record must not be written now.
    std::function<std::optional<std::string>()> playerRecordText;
    std::function<int()> level;
    std::function<fg::Vec2()> heroCentre;
    std::function<fg::Vec2()> heroPosition;
    // Puts the hero at a world position (the sandbox save point).
    std::function<void(fg::Vec2)> placeHero;
    std::function<void(float top, float bottom)> setCameraNumericBoundaries;

    // Helpers that fall back to the engine pieces when a link is missing.
    const ItemConfig* ItemConfigOf(int id) const { return getItemConfig ? getItemConfig(id) : nullptr; }
    bool SandBox() const { return isSandBox && isSandBox(); }
    bool Processing() const { return isProcessing && isProcessing(); }
    void Recycle(fg::GameObject* object) const;
};

}  // namespace ferngrit
