#pragma once
// Owns the one hero: starts it, puts it back at the start point, the sandbox save point or the rebirth
// point, chooses its skins for each game and drains its HP while a game runs. Registers the creatures'
// links (CreatureLinks) as a scene service.
//
// Template fields: "surviveDamageInterval" (5), "surviveDamage" (1), "sandBoxSurviveDamageInterval"
// (0: the same as a level's).
#include <memory>

#include "engine/core/Vec2.h"
#include "engine/rx/Subscription.h"
#include "game/shell/ServiceBase.h"

namespace ferngrit {

class GameService;
class MapService;
class Player;
class SkinServices;
class UserDataService;
struct CreatureLinks;

class PlayerManager : public ManagerBase {
    FG_COMPONENT(PlayerManager)
  public:
    PlayerManager();
    PlayerManager(const PlayerManager& other);
    ~PlayerManager() override;

    bool playerInWorkbench = false;
    float surviveDamageInterval = 5.0f;
    float surviveDamage = 1.0f;
    float cursurviveDamageDuraction = 0.0f;
    float sandBoxSurviveDamageInterval = 0.0f;
    GameService* gameService = nullptr;
    MapService* mapService = nullptr;
    SkinServices* skinServices = nullptr;
    UserDataService* userDataService = nullptr;
    Player* player = nullptr;

    void Read(const fg::FieldReader& r) override;
    void OnDestroy() override;
    void Init() override;
    void OnStart() override;

    bool PlayerInWorkbench() const { return playerInWorkbench; }
    Player* GetPlayer() const { return player; }
    void SetPlayerState(bool inWorkbench) { playerInWorkbench = inWorkbench; }
    void ReSetPlayerToStartPoint();
    void ReSetPlayerToSandBoxSavePoint();
    void PlayerRebirth();
    void UpdatePlayerSkin();

    // One tick of the one-second drain.
    void SurviveTick();

    CreatureLinks& Links() { return *links_; }

  private:
    void OnGameState(int state);

    std::shared_ptr<CreatureLinks> links_;
    fg::SubscriptionGroup subscriptions_;
};

}  // namespace ferngrit
