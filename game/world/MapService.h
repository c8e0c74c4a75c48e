#pragma once
// The level maps (a window of three loaded from the current level's), the sandbox save under "MapData"
// and the ore table.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/rx/Subscription.h"
#include "game/config/MapMineConfig.h"
#include "game/shell/ServiceBase.h"
#include "game/world/MapData.h"
#include "game/world/MapLoader.h"
#include "game/world/MapWindow.h"

namespace fg {
class GameObject;
class KeyValueStore;
}  // namespace fg

namespace ferngrit {

struct WorldLinks;

class MapService : public ServiceBase {
    FG_SERVICE(MapService)
  public:
    static constexpr int MapCount = MapWindow::MapCount;
    static constexpr const char* kMapDataKey = "MapData";
    static constexpr const char* kPlayerRecordKey = "UserDatas";
    // An unreadable save is kept under this prefix followed by the local time.
    static constexpr const char* kUnreadableKeyPrefix = "MapData.unreadable.";

    // Where a restored block or creature may stand; anything else in a save is dropped (logged). The map
    // manager sets it from the sandbox's walls and floor before restoring.
    struct Bounds {
        float minX = -1000.0f, maxX = 1000.0f, minY = -1000.0f, maxY = 1000.0f;
        bool Contains(float x, float y) const;
    };
    // At most this many creatures are restored from a save; the rest are dropped (logged).
    static constexpr size_t kMaxRestoredCreatures = 200;

    MapMineConfig mapMineConfig;
    Bounds loadBounds;
    // Loaded maps by name, as detached object trees.
    std::map<std::string, std::unique_ptr<fg::GameObject>> mapTemplates;
    std::vector<std::string> forMapKeyArray;
    MapData mapData;
    // The player's level: from the stored record at Init, from the user-data service from OnStart.
    int level = 1;
    fg::GameObject* currentMapInstantiate = nullptr;
    int asyncLoadedCount = 0;
    // Set before Init.
    WorldLinks* links = nullptr;

    MapService();
    ~MapService() override;

    void Init() override;
    void OnStart() override;

    bool HasMapData() const;
    MapData& GetMapData() { return mapData; }
    int MapIndex() const { return MapWindow::MapIndex(CurrentLevel()); }
    int NextLoadMapIndex() const { return MapWindow::NextLoadMapIndex(CurrentLevel()); }

    // A fresh copy of the current level's map under `parent`, or null (logged).
    fg::GameObject* GetCurrentMapObject(fg::GameObject* parent);
    // Removes the current copy and slides the window of loaded maps.
    void DestroyCurrentMap();
    // Loads the current level's window at once (a start that skips the menus).
    void LoadWindowNow();

    void SaveMapData(fg::GameObject* mapRoot, fg::GameObject* monsterRoot, fg::GameObject* neutralRoot);
    void LoadMapDataToInstantiate(fg::GameObject* mapRoot, fg::GameObject* monsterRoot,
                                  fg::GameObject* neutralRoot);
    // Forgets the save. The rebirth point set by sleeping stays for the world in play.
    void DeleteMapData();
    MapPosition GetSavePlayerPosition() const;
    void SavePlayerResetPoint(fg::Vec2 point);

    const MapWindow& Window() const { return window_; }
    const MapLegend* Legend() const { return legend_ ? &*legend_ : nullptr; }

  private:
    int CurrentLevel() const;
    void SetAsideUnreadable(fg::KeyValueStore& store, const std::string& text);
    void LoadMap(const std::string& name, bool counted);
    void Arrived(const std::string& name, const std::string& text, bool counted);
    void CheckDone();
    const fg::GameObject* TemplateFor(const std::string& kind);

    MapWindow window_;
    std::vector<std::string> inFlight_;
    std::optional<MapLegend> legend_;
    // The stored world could not be parsed and could not be moved aside (a read-only store): no Continue.
    bool storedWorldUnusable_ = false;
    std::map<std::string, std::string> poolTemplates_;  // pool kind -> template name
    fg::Subscription pauseSub_, quitSub_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ferngrit
