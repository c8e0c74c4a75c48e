/*
 * Runs a TNT block through three states: idle, burning and burst. Ignite subscribes FuseStep to
 * every frame, FuseStep calls TNTBurst when the time is up, and a one-second timer then removes
 * the block. isIgnite stays true from lighting until that timer fires, which blocks both a second
 * lighting and an early removal; exploded_ separates the burst part of that span from the burning
 * part.
 */
#include "game/world/Block_TNT.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/Scheduler.h"
#include "engine/time/FrameLoop.h"
#include "game/audio/GameSound.h"
#include "game/creatures/OrganismBase.h"
#include "game/world/BaseItem.h"
#include "game/world/Block_Harm.h"
#include "game/world/WorldLinks.h"

namespace ferngrit {

void Block_TNT::Read(const fg::FieldReader& r) {
    BaseBlock::Read(r);
    r.Get("startToIgnite", startToIgnite);
    r.Get("damagePower", damagePower);
    r.Get("repelPower", repelPower);
    r.Get("delayTime", delayTime);
    r.Get("burstRadius", burstRadius);
    r.GetLayerMask("TNTLayer", TNTLayer);
    r.GetLayerMask("burstLayer", burstLayer);
    r.Get("burstEffect", burstEffect);
    r.Get("holdRedDuraction", holdRedDuraction);
}

void Block_TNT::OnDestroy() {
    BaseBlock::OnDestroy();
    // The fuse, the timer and the tween all hold this pointer, so they must end with the
    // component.
    delayBurstDisposable.Dispose();
    delayRecycleDisposable.Dispose();
    if (flashTween_) flashTween_->Kill();
}

void Block_TNT::SetRed(bool red) {
    if (spriteRenderer) spriteRenderer->SetColor(red ? fg::Color::Red() : fg::Color::White());
}

void Block_TNT::Init(const ItemConfig& config) {
    BaseBlock::Init(config);
    SetRed(false);
    // A burst hides the sprite's object, so a block used again has to show it once more.
    if (spriteRenderer) spriteRenderer->gameObject()->SetActive(true);
    isIgnite = false;
    exploded_ = false;
    if (startToIgnite) Ignite();
}

void Block_TNT::Ignite() {
    if (isIgnite) return;
    isIgnite = true;
    PlaySound(scene(), eSoundCue::TntFuse);
    holdRedTime = 0;
    flashingInterval = 0.5f;
    flashingTime = 0;
    totalDelayTime = 0;
    WorldLinks* links = Links();
    if (flashTween_) flashTween_->Kill();
    // Shrinks the pause between flashes from 0.5 to 0.05 seconds over the length of the fuse,
    // which makes the flashing speed up.
    if (links && links->tweens)
        flashTween_ = links->tweens->To([this] { return flashingInterval; },
                                        [this](float v) { flashingInterval = v; }, 0.05f, delayTime);
    delayBurstDisposable.Dispose();
    if (links && links->scheduler && links->loop) {
        fg::FrameLoop* loop = links->loop;
        delayBurstDisposable = links->scheduler->EveryUpdate().Subscribe(
            [this, loop](const uint64_t&) { FuseStep(loop->Time().deltaTime); });
        delayBurstDisposable.AddTo(gameObject());
    }
}

bool Block_TNT::FuseStep(float dt) {
    // After the burst isIgnite is still true, so exploded_ is what keeps further steps from
    // bursting again.
    if (!isIgnite || exploded_) return false;
    bool red = false;
    flashingTime += dt;
    // Once the pause is over the sprite stays red until holdRedDuraction has passed, then both
    // counters restart. With steps of 0.02 and a hold of 0.05 that gives three red frames (0.02,
    // 0.04, 0.06).
    if (flashingTime >= flashingInterval) {
        holdRedTime += dt;
        if (holdRedTime >= holdRedDuraction) {
            holdRedTime = 0;
            flashingTime = 0;
        }
        red = true;
    }
    SetRed(red);
    totalDelayTime += dt;
    // The fuse counts summed frame time: with delayTime 1 and steps of 0.25 it bursts on the
    // fourth step.
    if (totalDelayTime >= delayTime) {
        TNTBurst();
        delayBurstDisposable.Dispose();
    }
    return red;
}

void Block_TNT::TNTBurst() {
    exploded_ = true;
    PlaySound(scene(), eSoundCue::Explosion);
    WorldLinks* links = Links();
    const fg::Vec2 at = Position();
    if (links && links->physics) {
        for (fg::Collider* c : links->physics->OverlapCircleAll(at, burstRadius, burstLayer, true)) {
            fg::GameObject* other = c->gameObject();
            if (other == gameObject()) continue;
            // The TNT layer is tested first, so TNT on it gets its own full fuse instead of being
            // broken as a block. Ignite ignores blocks already lit, so two neighbours can't
            // relight each other.
            if (fg::Layers::Bit(other->layer()) & TNTLayer) {
                if (auto* tnt = other->GetComponent<Block_TNT>()) tnt->Ignite();
            } else if (auto* organism = other->GetComponentInParent<OrganismBase>()) {
                organism->OnDamage(damagePower, at, repelPower);
            } else if (auto* block = other->GetComponent<BaseBlock>()) {
                block->BlockOnDestroy(true);
            } else if (auto* item = other->GetComponentInParent<BaseItem>()) {
                item->ItemOnDestroy();
            }
        }
    }
    if (spriteRenderer) spriteRenderer->gameObject()->SetActive(false);
    if (fg::GameObject* fx = gameObject()->FindDeep(burstEffect)) {
        if (auto* burst = fx->GetComponent<fg::ParticleBurst>()) burst->Play();
    }
    delayRecycleDisposable.Dispose();
    if (links && links->scheduler) {
        delayRecycleDisposable = links->scheduler->Timer(1.0).Subscribe([this](const int64_t&) {
            // BlockOnDestroy refuses while isIgnite is set, so the flag has to be cleared first.
            // Passing false means the burst TNT drops nothing.
            isIgnite = false;
            BlockOnDestroy(false);
            delayRecycleDisposable.Dispose();
        });
        delayRecycleDisposable.AddTo(gameObject());
    }
}

bool Block_TNT::BlockOnDestroy(bool dropItem) {
    // False tells the caller that the block stays: burning TNT can't be broken, not even by
    // another burst.
    if (isIgnite) return false;
    BaseBlock::BlockOnDestroy(dropItem);
    delayBurstDisposable.Dispose();
    delayRecycleDisposable.Dispose();
    if (flashTween_) flashTween_->Kill();
    return true;
}

}  // namespace ferngrit
