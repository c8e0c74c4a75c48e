/*
 * Takes a block from lit fuse to burst to removal. Ignite starts a per-frame subscription that
 * calls FuseStep, which flashes the sprite and calls TNTBurst when the time is up; a one-second
 * timer then removes the block. `isIgnite` stays set from the lighting until that timer fires, and
 * meanwhile the block can be neither relit nor broken.
 */
#include "game/world/Block_TNT.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/Scheduler.h"
#include "engine/time/FrameLoop.h"
#include "game/audio/GameSound.h"
#include "game/world/Blast.h"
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
    delayBurstDisposable.Dispose();
    delayRecycleDisposable.Dispose();
    // The tween's getter and setter capture `this`, so it must not outlive the block.
    if (flashTween_) flashTween_->Kill();
}

void Block_TNT::SetRed(bool red) {
    if (spriteRenderer) spriteRenderer->SetColor(red ? fg::Color::Red() : fg::Color::White());
}

void Block_TNT::Init(const ItemConfig& config) {
    BaseBlock::Init(config);
    SetRed(false);
    // A burst leaves the sprite object inactive, so a reused block has to show it again. The flags
    // are cleared before Ignite, which returns at once while `isIgnite` is set.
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
    if (!isIgnite || exploded_) return false;
    bool red = false;
    flashingTime += dt;
    if (flashingTime >= flashingInterval) {
        holdRedTime += dt;
        // With a hold of 0.05 and frames of 0.02 seconds, the red time runs 0.02, 0.04, 0.06: red
        // lasts three frames, and the third resets both counters for the next wait.
        if (holdRedTime >= holdRedDuraction) {
            holdRedTime = 0;
            flashingTime = 0;
        }
        red = true;
    }
    SetRed(red);
    totalDelayTime += dt;
    if (totalDelayTime >= delayTime) {
        TNTBurst();
        delayBurstDisposable.Dispose();
    }
    return red;
}

void Block_TNT::TNTBurst() {
    // Set before the blast so that FuseStep does nothing from here on.
    exploded_ = true;
    WorldLinks* links = Links();
    BlastSpec blast;
    blast.centre = Position();
    blast.radius = burstRadius;
    blast.damage = damagePower;
    blast.repel = repelPower;
    blast.reach = burstLayer;
    blast.tntLayer = TNTLayer;
    blast.self = gameObject();
    blast.sound = true;
    if (links)
        Blast(*links, blast);
    else
        PlaySound(scene(), eSoundCue::Explosion);
    // Hides only the sprite's object; the block itself must stay for the effect, which is one of
    // its children, and for the removal timer.
    if (spriteRenderer) spriteRenderer->gameObject()->SetActive(false);
    if (fg::GameObject* fx = gameObject()->FindDeep(burstEffect)) {
        if (auto* burst = fx->GetComponent<fg::ParticleBurst>()) burst->Play();
    }
    delayRecycleDisposable.Dispose();
    if (links && links->scheduler) {
        delayRecycleDisposable = links->scheduler->Timer(1.0).Subscribe([this](const int64_t&) {
            // Must come first, as BlockOnDestroy refuses while the fuse counts as lit.
            isIgnite = false;
            BlockOnDestroy(false);
            delayRecycleDisposable.Dispose();
        });
        delayRecycleDisposable.AddTo(gameObject());
    }
}

bool Block_TNT::BlockOnDestroy(bool dropItem) {
    if (isIgnite) return false;
    BaseBlock::BlockOnDestroy(dropItem);
    delayBurstDisposable.Dispose();
    delayRecycleDisposable.Dispose();
    if (flashTween_) flashTween_->Kill();
    return true;
}

}  // namespace ferngrit
