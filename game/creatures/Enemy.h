#pragma once
// The melee enemy: wanders until the hero comes near, chases, and strikes the first creature in reach at
// the rhythm of its attack cool-down.
#include "game/creatures/OrganismBase.h"

namespace ferngrit {

class Player;
class PlayerManager;

class Enemy : public OrganismBase {
    FG_COMPONENT(Enemy)
  public:
    PlayerManager* playerManager = nullptr;
    Player* player = nullptr;

    Enemy() = default;
    Enemy(const Enemy& other) : OrganismBase(other) {}

    void Init() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void Attack(float hurt) override;
    void OnDamage(float value, fg::Vec2 worldPos, float repelPower) override;
};

// The hero of the scene's player manager, or null.
Player* ScenePlayer(const fg::Scene* scene, PlayerManager** manager = nullptr);

}  // namespace ferngrit
