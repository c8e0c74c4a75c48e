#pragma once
// The state of the current game (not started, processing, finished), its mode and time; the three
// transitions, each published to subscribers; the end-screen choice; random creatures from the pools.
#include <functional>
#include <string>

#include "engine/core/Vec2.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Subscription.h"
#include "game/config/AssetRecordConfigs.h"
#include "game/shell/ServiceBase.h"
#include "game/shell/ePoolType.h"

namespace fg {
class GameObject;
}

namespace ferngrit {

class UserDataService;
class UIManager;

enum class eGameState : int { NotStarted = 0, Processing = 1, Finished = 2 };

const char* GameStateName(eGameState state);

class GameService : public ServiceBase {
    FG_SERVICE(GameService)
  public:
    ~GameService() override { timer_.Dispose(); }
    void Init() override;
    void OnStart() override;

    bool IsNotStarted() const { return gameState == eGameState::NotStarted; }
    bool IsProcessing() const { return gameState == eGameState::Processing; }
    bool IsFinished() const { return gameState == eGameState::Finished; }

    void GameNotStarted();
    void GameProcessing(bool isSandBox);
    void GameFinished(bool isWin);
    fg::Observable<eGameState> SubOnGameStateChange() { return gameStateChange.AsObservable(); }

    fg::GameObject* GetRandomMonster(fg::GameObject* parent, fg::Vec2 position);
    fg::GameObject* GetRandomNeutralOrganisms(fg::GameObject* parent, fg::Vec2 position);

    std::string GetGameFinishTime() const { return FloatToTime(gameTime, "#00:00"); }
    static std::string FloatToTime(float toConvert, const std::string& format);
    // The end screen GameFinished opens for a mode, a result and the current level.
    static std::string EndScreenFor(bool isSandBox, bool isWin, int level, int mapCount);

    bool isWin = false;
    bool isSandBox = false;
    float gameTime = 0;
    OrganismAssetConfigs organismConfigs;
    eGameState gameState = eGameState::NotStarted;
    fg::Subject<eGameState> gameStateChange;

    // Filled at OnStart from the peers when not set (tests set them).
    struct Links {
        std::function<void(const std::string& screen)> openScreen;
        std::function<void(const std::string& screen)> closeScreen;
        std::function<int()> level;
        std::function<void()> checkOnReSetGuideStep;
        std::function<int()> mapCount;  // default 20
        std::function<void()> stopDragon;
        std::function<fg::GameObject*(ePoolType kind, fg::GameObject* parent, fg::Vec2 position)> getPooled;
        std::function<int(int maxExclusive)> randomBelow;
    } links;

  private:
    void SetState(eGameState state);
    fg::GameObject* RandomFrom(const std::vector<std::string>& kinds, fg::GameObject* parent,
                               fg::Vec2 position);
    fg::Subscription timer_;
};

}  // namespace ferngrit
