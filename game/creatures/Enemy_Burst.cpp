/*
 * Runs an enemy that chases through the base class and becomes a timed bomb once its target is in
 * reach. EnemyActionUpdate calls Attack, which lights the fuse; a per-frame subscription then
 * drives FuseStep until Burst sends out the blast and dies. isIgnite separates the two phases:
 * while it is set, OnUpdate no longer steers. The fuse subscription and the tween both hold a raw
 * this, so Dead and OnDestroy stop them before the base class takes over.
 */
#include "game/creatures/Enemy_Burst.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/Scheduler.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/Player.h"
#include "game/world/Blast.h"
#include "game/world/WorldLinks.h"

namespace ferngrit {

// Copies template values and child paths; component pointers and fuse state keep their defaults
// until Init sets them for the new object.
Enemy_Burst::Enemy_Burst(const Enemy_Burst& o)
    : OrganismBase(o),
      delayTime(o.delayTime),
      burstRadius(o.burstRadius),
      TNTLayer(o.TNTLayer),
      burstLayer(o.burstLayer),
      holdRedDuraction(o.holdRedDuraction),
      colorChangeSpritePath_(o.colorChangeSpritePath_),
      burstEffectPath_(o.burstEffectPath_) {}

void Enemy_Burst::Read(const fg::FieldReader& r) {
    OrganismBase::Read(r);
    r.Get("colorChangeSprite", colorChangeSpritePath_);
    r.Get("delayTime", delayTime);
    r.Get("burstRadius", burstRadius);
    r.GetLayerMask("TNTLayer", TNTLayer);
    r.GetLayerMask("burstLayer", burstLayer);
    r.Get("burstEffect", burstEffectPath_);
    r.Get("holdRedDuraction", holdRedDuraction);
}

void Enemy_Burst::OnDestroy() {
    delayBurstDisposable.Dispose();
    if (flashTween_) flashTween_->Kill();
    OrganismBase::OnDestroy();
}

void Enemy_Burst::Tint(bool red) {
    if (colorChangeSprite) colorChangeSprite->SetColor(red ? fg::Color{1, 0, 0, 1} : fg::Color::White());
}

void Enemy_Burst::Init() {
    OrganismBase::Init();
    player = ScenePlayer(scene(), &playerManager);
    isIgnite = false;
    burstCount_ = 0;
    // Burst hides the root, so a reused body has to be shown again.
    if (root) root->SetActive(true);
    fg::GameObject* self = gameObject();
    if (!colorChangeSpritePath_.empty()) {
        fg::GameObject* o = self->Find(colorChangeSpritePath_);
        colorChangeSprite = o ? o->GetComponent<fg::SpriteRenderer>() : nullptr;
    }
    if (!burstEffectPath_.empty()) {
        fg::GameObject* o = self->Find(burstEffectPath_);
        burstEffect = o ? o->GetComponent<fg::ParticleBurst>() : nullptr;
    }
    Tint(false);
    if (roleAnimator) roleAnimator->SetSpeed(1);
    PlayState("ldie");
    SetStateParameter(0);
}

void Enemy_Burst::OnUpdate() {
    if (isIgnite) return;
    OrganismBase::OnUpdate();
    if (player == nullptr || isDead) return;
    // Attack may light the fuse inside this call. Ignite then clears inputDirction, so the next
    // line sets State to 0.
    EnemyActionUpdate(player->GetCentralPoint(), inputDirction);
    SetStateParameter(inputDirction.x != 0 ? 1 : 0);
}

void Enemy_Burst::OnFixedUpdate() {
    if (isIgnite) inputDirction = {};
    RigidbodyMove(true);
}

void Enemy_Burst::Attack(float) {
    Ignite();
}

void Enemy_Burst::Ignite() {
    // Lighting it again would start the delay over.
    if (isIgnite) return;
    isIgnite = true;
    inputDirction = {};
    desiredJump = false;
    desiredVelocity = {};
    if (body) body->SetVelocity({0, 0});
    PlayState("attack_1");
    holdRedTime = 0;
    flashingInterval = 0.5f;
    flashingTime = 0;
    totalDelayTime = 0;
    WorldLinks* world = World();
    if (flashTween_) flashTween_->Kill();
    if (world && world->tweens)
        flashTween_ = world->tweens->To([this] { return flashingInterval; },
                                        [this](float v) { flashingInterval = v; }, 0.05f, delayTime);
    delayBurstDisposable.Dispose();
    if (world && world->scheduler) {
        fg::FrameLoop* loop = &world->scheduler->Loop();
        delayBurstDisposable = world->scheduler->EveryUpdate().Subscribe(
            [this, loop](const uint64_t&) { FuseStep(loop->Time().deltaTime); });
    }
}

// The sprite stays dark until flashingTime reaches flashingInterval, then is red until holdRedTime
// reaches holdRedDuraction, and both restart. With dt 0.02 and a hold of 0.05 that gives three red
// frames (0.02, 0.04, 0.06). The tween shrinks the interval towards 0.05, so the flashes draw
// closer together.
bool Enemy_Burst::FuseStep(float dt) {
    if (!isIgnite) return false;
    bool red = false;
    flashingTime += dt;
    if (flashingTime >= flashingInterval) {
        red = true;
        holdRedTime += dt;
        if (holdRedTime >= holdRedDuraction) holdRedTime = flashingTime = 0;
    }
    // Comes before the burst, because Dead turns the tint back to white.
    Tint(red);
    totalDelayTime += dt;
    if (totalDelayTime >= delayTime) {
        delayBurstDisposable.Dispose();
        Burst();
    }
    return red;
}

void Enemy_Burst::Burst() {
    ++burstCount_;
    BlastSpec blast;
    blast.centre = gameObject()->Position();
    blast.radius = burstRadius;
    blast.damage = attackPower;
    blast.repel = repelPower;
    blast.reach = burstLayer;
    blast.tntLayer = TNTLayer;
    blast.self = gameObject();
    if (WorldLinks* world = World()) Blast(*world, blast);
    if (root) root->SetActive(false);
    if (burstEffect) burstEffect->Play();
    // Recycling waits one second after the root is hidden, which leaves the effect time to play.
    Dead(1);
}

void Enemy_Burst::OnDamage(float value, fg::Vec2 worldPos, float repel) {
    OrganismBase::OnDamage(value, worldPos, repel);
    // The base call handles only flash and knock-back; health is taken here. A hit that does not
    // kill leaves the fuse burning.
    if (AddOnSubHP_OutIsDead(-value))
        Dead(1);
    else
        PlayState("hit");
}

void Enemy_Burst::Dead(float delay) {
    delayBurstDisposable.Dispose();
    if (flashTween_) flashTween_->Kill();
    Tint(false);
    OrganismBase::Dead(delay);
}

}  // namespace ferngrit
