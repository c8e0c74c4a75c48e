/*
 * Drives a melee creature on top of the shared organism behaviour. In the frame update the base's
 * chase logic reads the hero's centre, writes the walking input and calls back into Attack when
 * the hero is close; the physics step then moves the body. Attack is held back by a cool-down that
 * the base's update counts down. Hits take health and lead either to the hit animation or to
 * death.
 */
#include "game/creatures/Enemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Animator.h"
#include "game/audio/GameSound.h"
#include "game/creatures/CreatureLinks.h"
#include "game/creatures/Player.h"
#include "game/creatures/PlayerManager.h"
#include "game/world/WorldLinks.h"

namespace ferngrit {

Player* ScenePlayer(const fg::Scene* scene, PlayerManager** manager) {
    CreatureLinks* links = CreatureLinksOf(scene);
    PlayerManager* m = links ? links->playerManager : nullptr;
    if (manager) *manager = m;
    return m ? m->GetPlayer() : nullptr;
}

void Enemy::Init() {
    OrganismBase::Init();
    player = ScenePlayer(scene(), &playerManager);
    if (roleAnimator) roleAnimator->SetSpeed(1);
    PlayState("ldie");
    SetStateParameter(0);
}

void Enemy::OnUpdate() {
    OrganismBase::OnUpdate();
    if (player == nullptr || isDead) return;
    EnemyActionUpdate(player->GetCentralPoint(), inputDirction);
    SetStateParameter(inputDirction.x != 0 ? 1 : 0);
}

void Enemy::OnFixedUpdate() {
    if (player && !isDead) RigidbodyMove(true);
}

void Enemy::Attack(float hurt) {
    if (attackCDTime > 0) return;
    attackCDTime = attackCD;
    WorldLinks* world = World();
    if (world && world->physics) {
        fg::Vec2 centre = gameObject()->Position() + roleCenterUpOffset;
        // Only the first solid collider that is not its own takes the blow. If that one belongs to
        // no organism, it absorbs the strike and the loop still ends.
        for (fg::Collider* c : world->physics->OverlapCircleAll(centre, attackRadius, attackLayer, true)) {
            if (c->gameObject() == gameObject() || c->IsTrigger()) continue;
            OrganismBase* victim = FindOrganism(c->gameObject());
            if (victim == this) continue;
            if (victim) victim->OnDamage(hurt, gameObject()->Position(), repelPower);
            break;
        }
    }
    PlayState("attack_1");
}

void Enemy::OnDamage(float value, fg::Vec2 worldPos, float repel) {
    OrganismBase::OnDamage(value, worldPos, repel);
    PlaySound(scene(), eSoundCue::EnemyHit);
    if (AddOnSubHP_OutIsDead(-value))
        Dead(1);
    else
        PlayState("hit");
}

}  // namespace ferngrit
