#pragma once
// The world the hero plays in: a level's prebuilt map or a generated (or restored) sandbox under three
// roots (map root for blocks, groups and dropped items; monster root; neutral root), the sandbox's
// once-a-second cycle (spawns and ore), the mystery-block counter and the tutorial's marker points.
//
// Template fields: "leftWall", "rightWall" (child names), "deadZoneY", "trees" (group template names),
// "horizonHeight", "horizonWidth", "sandBoxScale", "sandBoxOffset", "mapLowerLimit", "treeMinCount".
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Subscription.h"
#include "game/shell/ServiceBase.h"
#include "game/world/SandBoxGenerator.h"
#include "game/world/WorldLinks.h"

namespace fg {
class GameObject;
}

namespace ferngrit {

class BaseBlock;

class MapManager : public ManagerBase {
    FG_COMPONENT(MapManager)
  public:
    MapManager();
    MapManager(const MapManager& other);
    ~MapManager() override;

    fg::GameObject* mapRoot = nullptr;
    fg::GameObject* monsterRoot = nullptr;
    fg::GameObject* neutralRoot = nullptr;
    fg::GameObject* leftWall = nullptr;
    fg::GameObject* rightWall = nullptr;
    std::string leftWallName = "LeftWall";
    std::string rightWallName = "RightWall";
    float deadZoneY = -15.0f;
    float levelDeadZoneY = -15.0f;  // the template's dead line, which every level starts with
    std::vector<std::string> trees;
    int horizonHeight = 10;
    int horizonWidth = 40;
    float sandBoxScale = 5.0f;
    float sandBoxOffset = 10.0f;
    float sandBoxSeed = 0.0f;
    float mapLowerLimit = -40.0f;
    int treeMinCount = 5;

    std::vector<fg::Vec2> organismOriginPoints;
    std::vector<fg::Vec2> organismPoints;
    std::vector<fg::Vec2> enemyOrganismPoints;
    int updateNeutralTime = 0;
    int updateMonsterTime = 0;
    int updateStoneToMineTime = 0;
    std::shared_ptr<fg::SubscriptionGroup> sandBoxComp;
    int currentRandomBlockCount = 0;
    std::shared_ptr<fg::Subject<int>> lastRandomBlockCountSubject;

    void Read(const fg::FieldReader& r) override;
    void OnDestroy() override;

    void Init() override;
    void OnStart() override;

    void LoadSandBoxMap(bool isLoadMap);
    void ReSetMap();
    void SaveCurrentMap();
    void DeleteCurrentMap();
    void LevelClear();
    void UpdateRandomBlockCount();
    fg::Observable<int> SubLastRandomBlockCount();
    fg::Vec2 GetRootGuideMaskPoint(int index) const;

    // The sandbox cycle's parts, public for the game's tests and tools.
    void SandBoxTick();
    void RebuildSpawnPoints();
    void SpawnNeutral(int count);
    void SpawnMonsters(int count);
    void PlantTrees(std::vector<fg::Vec2> treePoints);
    void ChangeStoneToMine();
    // Takes a block for the item from the pools, under the map root at (x, y), and starts it.
    BaseBlock* PlaceBlock(int itemID, fg::Vec2 position);

    // Whether a point lies in the sandbox the hero can stand in.
    bool InsideSandBox(fg::Vec2 p) const;
    // The hero's place: `wanted` unless it is outside the sandbox or a solid block fills that cell, else one
    // unit above column 0's top.
    fg::Vec2 ResolveHeroPosition(fg::Vec2 wanted) const;
    fg::Vec2 TopOfColumnZero() const;
    // Where a reborn hero stands: the point set by sleeping, or the top of column 0.
    fg::Vec2 GetRebirthPoint() const;

    SandBoxShape Shape() const;
    WorldLinks& Links() { return *links_; }
    const WorldLinks& Links() const { return *links_; }

  private:
    void EnsureCreatureRoots();
    void CommonSandBoxSteps();
    void Spawn(fg::GameObject* root, int cap, const std::vector<fg::Vec2>& points, int count, bool monsters);
    void PlaceHero(fg::Vec2 wanted);

    std::shared_ptr<WorldLinks> links_;
    fg::Subscription stateSub_;
    fg::Subscription keySub_;
};

}  // namespace ferngrit
