/*
 * Holds what the creatures share: template values, health, movement, wandering, chasing, drops and
 * the path from death to the pool. Init resets a life and subscribes OnUpdate and OnFixedUpdate to
 * the scheduler; the update side writes wishes such as desiredVelocity, desiredJump and
 * desiredRepelled, and RigidbodyMove turns them into a body velocity in the fixed step. Dead
 * starts a timer that drops items and recycles the object, after which Init must run again before
 * reuse. The subscriptions capture a raw this, so they have to be disposed before the object goes.
 */
#include "game/creatures/OrganismBase.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Collision.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/Scheduler.h"
#include "game/audio/GameSound.h"
#include "game/config/ItemConfig.h"
#include "game/creatures/CreatureLinks.h"
#include "game/world/Block_Harm.h"
#include "game/world/WorldLinks.h"

namespace ferngrit {

// Copies template values only. A copy starts at full health even if the source is hurt, and finds
// its own components in Init. A new template field must be added here as well as in Read, or
// copies fall back to its default.
OrganismBase::OrganismBase(const OrganismBase& o)
    : PoolObject(o),
      Hurtable(o),
      maxHP(o.maxHP),
      attackLayer(o.attackLayer),
      blockLayer(o.blockLayer),
      dropItems(o.dropItems),
      maxWalkSpped(o.maxWalkSpped),
      randomWalkRange(o.randomWalkRange),
      randomIdleMaxDurction(o.randomIdleMaxDurction),
      maxRunSpeed(o.maxRunSpeed),
      maxAcceleration(o.maxAcceleration),
      jumpHeight(o.jumpHeight),
      attackPower(o.attackPower),
      attackCD(o.attackCD),
      attackRadius(o.attackRadius),
      repelPower(o.repelPower),
      vigilanceRadius(o.vigilanceRadius),
      maxFollowRadius(o.maxFollowRadius),
      harmCD(o.harmCD),
      currentHP(o.maxHP),
      hpSpriteRootPath_(o.hpSpriteRootPath_),
      hpSpritePath_(o.hpSpritePath_) {}

OrganismBase::~OrganismBase() {
    DisposeStreams();
}

void OrganismBase::Read(const fg::FieldReader& r) {
    PoolObject::Read(r);
    r.Get("maxHP", maxHP);
    currentHP = maxHP;
    r.GetLayerMask("attackLayer", attackLayer);
    r.GetLayerMask("blockLayer", blockLayer);
    r.Get("hpSpriteRoot", hpSpriteRootPath_);
    r.Get("hpSprite", hpSpritePath_);
    if (const nlohmann::json* rows = r.Raw("dropItems")) {
        if (!rows->is_array()) {
            r.Fail("dropItems", "expected a list of {id, weights, count}");
        } else {
            // A list in the data replaces the inherited rows instead of adding to them.
            dropItems.clear();
            for (const auto& row : *rows) {
                if (!row.is_object()) {
                    r.Fail("dropItems", "expected a list of {id, weights, count}");
                    continue;
                }
                OrganismDropData d;
                // A row without weights gets 0 and cannot be chosen by ChooseDropRow; one without
                // an id gets -1, which Drop treats as no item.
                d.id = row.value("id", -1);
                d.weights = row.value("weights", 0);
                d.count = row.value("count", 0);
                dropItems.push_back(d);
            }
        }
    }
    r.Get("maxWalkSpped", maxWalkSpped);
    r.Get("randomWalkRange", randomWalkRange);
    r.Get("randomIdleMaxDurction", randomIdleMaxDurction);
    r.Get("maxRunSpeed", maxRunSpeed);
    r.Get("maxAcceleration", maxAcceleration);
    r.Get("jumpHeight", jumpHeight);
    r.Get("attackPower", attackPower);
    r.Get("attackCD", attackCD);
    r.Get("attackRadius", attackRadius);
    r.Get("repelPower", repelPower);
    r.Get("vigilanceRadius", vigilanceRadius);
    r.Get("maxFollowRadius", maxFollowRadius);
    r.Get("harmCD", harmCD);
}

WorldLinks* OrganismBase::World() const {
    return WorldLinksOf(scene());
}
CreatureLinks* OrganismBase::Creatures() const {
    return CreatureLinksOf(scene());
}

// Without a scheduler this is 0, so countdowns stand still; StepDelta falls back to 0.02 instead,
// which keeps movement going.
float OrganismBase::FrameDelta() const {
    WorldLinks* w = World();
    return w && w->scheduler ? w->scheduler->Loop().Time().deltaTime : 0.0f;
}

float OrganismBase::StepDelta() const {
    WorldLinks* w = World();
    return w && w->scheduler ? w->scheduler->Loop().FixedDeltaTime() : 0.02f;
}

bool OrganismBase::GameProcessing() const {
    WorldLinks* w = World();
    return w && w->Processing();
}

bool OrganismBase::SandBox() const {
    WorldLinks* w = World();
    return w && w->SandBox();
}

// The null check matters: a creature may have no animator, for instance while an animal's skin is
// loading.
void OrganismBase::PlayState(const char* state) {
    if (roleAnimator) roleAnimator->Play(state);
}

void OrganismBase::SetStateParameter(int value) {
    if (roleAnimator) roleAnimator->SetInteger("State", value);
}

// The group is disposed but not replaced, so Init has to make a new one before anything can be
// subscribed again. The harm and health bar timers are kept apart from it because they are
// restarted on their own during a life.
void OrganismBase::DisposeStreams() {
    if (comp) comp->Dispose();
    harmDB.Dispose();
    showHPDisposable.Dispose();
}

void OrganismBase::Init() {
    fg::GameObject* self = gameObject();
    root = self->Find("Root");
    roleAnimator = nullptr;
    // The visual is expected as the first child of Root, with the animator on it.
    if (root && root->ChildCount() > 0) roleAnimator = root->Child(0)->GetComponent<fg::Animator>();

    body = self->GetComponent<fg::RigidBody>();
    if (body) {
        body->SetVelocity({0, 0});
        body->SetKinematic(false);
    }
    bodyCollider = self->GetComponent<fg::Collider>();
    self->SetLocalScale({1, 1});

    currentHP = maxHP;
    inputDirction = {};
    desiredJump = desiredRepelled = false;
    desiredVelocity = {};
    isDead = isFollowing = isRandomMoveing = false;
    jumpSteps_ = 0;

    roleCenterUpOffset = {};
    // Half the collider's height lifts the reference point from the object's position to the
    // body's middle: a collider 2 high gives 1. The obstacle ray and the target distance both
    // start there.
    if (bodyCollider) roleCenterUpOffset = {0, bodyCollider->Bounds().Size().y * 0.5f};

    if (!hpSpritePath_.empty()) {
        fg::GameObject* o = self->Find(hpSpritePath_);
        hpSprite = o ? o->GetComponent<fg::SpriteRenderer>() : nullptr;
    }
    if (!hpSpriteRootPath_.empty()) hpSpriteRoot = self->Find(hpSpriteRootPath_);
    if (hpSprite) hpSpriteStartWidth = hpSprite->size().x;
    if (hpSpriteRoot) hpSpriteRoot->SetActive(false);

    dropTotalWeights = 0;
    // Summed anew at each Init, so rows changed between lives count.
    for (const OrganismDropData& d : dropItems) dropTotalWeights += d.weights;

    // Ends the streams of an earlier life first; otherwise a reused object would be updated twice
    // per frame.
    if (comp) comp->Dispose();
    harmDB.Dispose();
    comp = std::make_shared<fg::SubscriptionGroup>();

    WorldLinks* w = World();
    if (w && w->scheduler) {
        // Living creatures are updated even when no game is in progress, and dead ones while it
        // is. Subclasses therefore have to test isDead themselves.
        auto alive = [this] { return GameProcessing() || !isDead; };
        comp->Add(w->scheduler->EveryUpdate().Subscribe([this, alive](const uint64_t&) {
            if (alive()) OnUpdate();
        }));
        comp->Add(w->scheduler->EveryFixedUpdate().Subscribe([this, alive](const uint64_t&) {
            if (alive()) OnFixedUpdate();
        }));
    }
}

void OrganismBase::OnUpdate() {
    if (attackCDTime > 0) attackCDTime -= FrameDelta();
    if (hitFlashTime > 0) {
        hitFlashTime -= FrameDelta();
        // Runs once, on the frame the time runs out, since the outer test fails afterwards.
        if (hitFlashTime <= 0) SetHitFlash(false);
    }
}

void OrganismBase::SetHitFlash(bool on) {
    // Colours are put back before new ones are saved. Without this a second hit during a flash
    // would store the tinted colour as the original: green 1 becomes 0.35, and would stay there.
    for (auto& [renderer, colour] : flashed_) renderer->SetColor(colour);
    flashed_.clear();
    if (!on || root == nullptr) return;
    for (fg::SpriteRenderer* r : root->GetComponentsInChildren<fg::SpriteRenderer>()) {
        flashed_.push_back({r, r->color()});
        fg::Color c = r->color();
        r->SetColor({1.0f, c.g * 0.35f, c.b * 0.35f, c.a});
    }
}

// Only sets the flag; RigidbodyMove clears it after each step, so ground has to be reported again
// by fresh contacts. Walls and ceilings fail the normal test.
void OrganismBase::GroundTest(const fg::Collision& c) {
    if (c.normal.y >= kGroundNormalY) onGround = true;
}

// The launch speed that just reaches the height, from v² = 2gh. Gravity is negative: height 5 with
// gravity -10 gives the root of 100, so 10. The lower bound keeps a positive gravity from reaching
// the root as a negative number.
float OrganismBase::JumpSpeed(float height, float gravity) {
    return std::sqrt(std::max(0.0f, height * (-2.0f * gravity)));
}

// Steps without overshooting: from 1 towards 5 by at most 1.5 gives 2.5, while from 4 it lands on
// 5.
static float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// Takes the body's present velocity, applies the wishes in order (walk, climb, obstacle, jump,
// knock-back) and writes the result back once. The order counts: the obstacle test may ask for the
// jump handled right after it, and the knock-back sees the speed the jump has added.
void OrganismBase::RigidbodyMove(bool isAI) {
    if (body == nullptr) return;
    WorldLinks* w = World();
    float dt = StepDelta();
    velocity = body->Velocity();
    // A body walking on the ground never rises unless it jumps or climbs: the solver's push off a seam
    // between two blocks is taken back before it becomes a hop. The contacts of a jump's own step still
    // report ground for a step or two.
    if (jumpSteps_ > 0) {
        --jumpSteps_;
    } else if (onGround && !desiredJump && !desiredClimb && velocity.y > 0) {
        velocity.y = 0;
    }
    // While the knock-back lasts, walking does not pull velocity.x back, or the push would be
    // braked at once.
    if (repelTime > 0)
        repelTime -= dt;  // carried by the knock-back
    else
        velocity.x = MoveTowards(velocity.x, desiredVelocity.x, maxAcceleration * dt);
    if (desiredClimb && desiredVelocity.y > 0) {
        velocity.y = MoveTowards(velocity.y, desiredVelocity.y, maxRunSpeed);
        // Limits the climb so that one step cannot carry the body past the top less its margin:
        // with 0.1 left and a step of 0.02 the speed is at most 5. With no room left it may not
        // rise. An infinite climbTop means no limit.
        if (std::isfinite(climbTop) && dt > 0) {
            float room = climbTop - kClimbTopMargin - gameObject()->Position().y;
            velocity.y = std::min(velocity.y, std::max(room, 0.0f) / dt);
        }
    }

    // A walking AI body casts a ray ahead from its middle and jumps at the first solid collider
    // that is not its own. The direction is the root's facing before this step turns it further
    // down.
    if (isAI && w && w->physics && desiredVelocity.x != 0) {
        fg::Vec2 centre = gameObject()->Position() + roleCenterUpOffset;
        fg::Vec2 dir{GetDirction().x, 0};
        for (const fg::RaycastHit& hit :
             w->physics->RayCastAll(centre, dir, kObstacleRayLength, blockLayer, false)) {
            if (hit.collider && hit.collider->gameObject() != gameObject() && !hit.collider->IsTrigger()) {
                desiredJump = true;
                break;
            }
        }
    }

    if (desiredJump) {
        // The wish is dropped even if the jump is refused, so a request made in the air does not
        // fire on landing.
        desiredJump = false;
        // The speed test keeps a jump from being stacked on a body that is already rising fast.
        if (onGround && velocity.y <= kJumpMaxRiseSpeed) {
            float g = w && w->physics ? w->physics->Gravity3D() : fg::PhysicsWorld::kDefaultGravity;
            velocity.y += JumpSpeed(jumpHeight, g);
            // Keeps the ground correction above from cancelling the rise while the old contacts
            // still report ground.
            jumpSteps_ = 2;
            OnJumped();
        }
    }
    if (desiredRepelled) {
        desiredRepelled = false;
        // Only the sideways part of the push is used; the upward part is a fixed hop, given under
        // the same conditions as a jump.
        velocity.x += desiredRepelledDirction.x;
        repelTime = kRepelSeconds;
        if (onGround && velocity.y <= kJumpMaxRiseSpeed) {
            velocity.y += kRepelHopSpeed;
            jumpSteps_ = 2;
        }
    }
    if (inputDirction.x != 0 && root) {
        fg::Vec2 s = root->localScale();
        // The sign gives the facing and the absolute value keeps the size, so a scale of -2
        // turning right becomes 2.
        root->SetLocalScale({(inputDirction.x > 0 ? 1.0f : -1.0f) * std::abs(s.x), s.y});
    }
    body->SetVelocity(velocity);
    // Must come after the tests above. If it stayed set, a body that walked off an edge could
    // still jump.
    onGround = false;
}

void OrganismBase::ReSetRootDirction() {
    if (root == nullptr) return;
    fg::Vec2 s = root->localScale();
    root->SetLocalScale({std::abs(s.x), s.y});
}

fg::Vec2 OrganismBase::GetDirction() const {
    // This is the root's scale, not a unit vector: positive means right, and the length is 1 only
    // at scale 1.
    return {root ? root->localScale().x : 1.0f, 0};
}

// Takes a signed change, so damage is passed as a negative number. The result is held between 0
// and maxHP: 3 with -5 gives 0 and returns true, 8 with +5 and a maximum of 10 gives 10.
bool OrganismBase::AddOnSubHP_OutIsDead(float value) {
    currentHP = std::clamp(currentHP + value, 0.0f, maxHP);
    UpdateHPSprite();
    return currentHP <= 0;
}

void OrganismBase::UpdateHPSprite() {
    if (hpSprite == nullptr) return;
    // A new change restarts the time the bar stays visible.
    showHPDisposable.Dispose();
    if (WorldLinks* w = World(); w && w->scheduler) {
        showHPDisposable = w->scheduler->Timer(kHPBarSeconds).Subscribe([this](const int64_t&) {
            if (hpSpriteRoot) hpSpriteRoot->SetActive(false);
        });
    }
    // The bar shows over a visible body only (the hero's is hidden outside a game).
    if (hpSpriteRoot) hpSpriteRoot->SetActive(root == nullptr || root->activeSelf());
    float ratio = maxHP > 0 ? std::clamp(currentHP / maxHP, 0.0f, 1.0f) : 0.0f;
    float width = ratio * hpSpriteStartWidth;
    hpSprite->SetSize({width, hpSprite->size().y});
    fg::GameObject* fill = hpSprite->gameObject();
    // Moves the shrunken fill so that its left end stays in place: a full width of 2 at a quarter
    // health gives width 0.5 and x = 0.25 - 1 = -0.75.
    fill->SetLocalPosition({width / 2 - hpSpriteStartWidth / 2, fill->localPosition().y});
}

// Shows the hit and records the push, but takes no health; overrides do that through
// AddOnSubHP_OutIsDead. The push points away from worldPos and waits for the next RigidbodyMove.
// Damage without repel does not flash.
void OrganismBase::OnDamage(float value, fg::Vec2 worldPos, float repel) {
    if (value > 0 && repel > 0) {
        SetHitFlash(true);
        hitFlashTime = kHitFlashSeconds;
    }
    if (repel > 0) {
        desiredRepelled = true;
        desiredRepelledDirction = (gameObject()->Position() - worldPos).Normalized() * repel;
    }
}

void OrganismBase::Dead(float delayRecycleTime) {
    // A second call must not start another timer, which would drop the items twice.
    if (isDead) return;
    isDead = true;
    inputDirction = {};
    desiredVelocity = {};
    PlayState("die");
    WorldLinks* w = World();
    if (w && w->scheduler && comp) {
        comp->Add(w->scheduler->Timer(delayRecycleTime).Subscribe([this](const int64_t&) {
            // The drop comes first, while the object still stands where it died.
            Drop();
            OnRecycle();
        }));
    }
}

void OrganismBase::OnRecycle() {
    // Gives the sprites their own colours back, so the body does not return from the pool tinted.
    SetHitFlash(false);
    hitFlashTime = repelTime = 0;
    if (body) {
        body->SetVelocity({0, 0});
        // Holds the body still until Init makes it dynamic again.
        body->SetKinematic(true);
    }
    DisposeStreams();
    if (WorldLinks* w = World()) {
        w->Recycle(gameObject());
    } else if (scene()) {
        scene()->Destroy(gameObject());
    }
}

void OrganismBase::OnDestroy() {
    isDead = true;
    DisposeStreams();
}

// Walks the running sum of weights until it passes r. With weights 30 and 70, r = 29 picks row 0,
// r = 30 picks row 1, and r = 100 picks nothing and returns -1.
int OrganismBase::ChooseDropRow(const std::vector<OrganismDropData>& rows, int r) {
    int sum = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        sum += rows[i].weights;
        if (sum > r) return static_cast<int>(i);
    }
    return -1;
}

void OrganismBase::Drop() {
    if (dropItems.empty()) return;
    WorldLinks* w = World();
    fg::Random& random = w && w->random ? *w->random : fg::Random::Global();
    int row = ChooseDropRow(dropItems, random.Range(0, dropTotalWeights + 1));
    if (row < 0) return;
    const OrganismDropData& d = dropItems[static_cast<size_t>(row)];
    if (d.id < 0 || w == nullptr || !w->getItem) return;
    // An id missing from the catalogue is logged and skipped instead of being spawned.
    if (w->ItemConfigOf(d.id) == nullptr) {
        fg::log::Error("OrganismBase: the drop item {} has no catalogue record", d.id);
        return;
    }
    fg::Vec2 at = gameObject()->Position();
    for (int i = 0; i < d.count; ++i) w->getItem(d.id, at, false);
}

// Works in three phases over many frames: wait out idleDurction, walk towards randomMoveTarget,
// then pick the next target. The frame that picks a target leaves the input at zero.
void OrganismBase::RandomMove(fg::Vec2& input) {
    input = {};
    float dt = FrameDelta();
    if (idleDurction > 0) {
        idleDurction -= dt;
        return;
    }
    fg::Vec2 p = gameObject()->Position();
    if (isRandomMoveing) {
        randomMoveDurction += dt;
        // Gives up on a target it cannot reach, such as one behind a wall. No rest follows, so the
        // next frame picks another.
        if (randomMoveDurction > kWanderGiveUpSeconds) isRandomMoveing = false;
        if (std::abs(randomMoveTarget.x - p.x) < kWanderReached) {
            WorldLinks* w = World();
            fg::Random& random = w && w->random ? *w->random : fg::Random::Global();
            idleDurction = random.Range(1.0f, randomIdleMaxDurction);
            isRandomMoveing = false;
        }
        input.x = randomMoveTarget.x > p.x ? 1.0f : (randomMoveTarget.x < p.x ? -1.0f : 0.0f);
        return;
    }
    randomMoveDurction = 0;
    WorldLinks* w = World();
    fg::Random& random = w && w->random ? *w->random : fg::Random::Global();
    int k = random.Range(-randomWalkRange, randomWalkRange);
    // Targets lie on whole x positions: from 3.4 with k = 2 the sum 5.4 becomes 5.
    randomMoveTarget = {std::round(p.x + static_cast<float>(k)), p.y};
    isRandomMoveing = true;
}

bool OrganismBase::FallOut() {
    WorldLinks* w = World();
    if (w && w->Processing() && !w->SandBox() && gameObject()->Position().y < kFallOutY) {
        // Destroyed outright, with neither drop nor recycling. Callers run this as their last
        // step.
        if (scene()) scene()->Destroy(gameObject());
        return true;
    }
    return false;
}

// Noticing and losing the target use different radii, so the creature does not flicker between the
// two at one edge. With a vigilance radius of 5 and a follow radius of 8, a target at distance 6
// is ignored by a wanderer but still chased by a follower.
void OrganismBase::EnemyActionUpdate(fg::Vec2 target, fg::Vec2& input) {
    input = {};
    if (isDead) return;
    fg::Vec2 d = target - (gameObject()->Position() + roleCenterUpOffset);
    float distance = d.Length();
    if (isFollowing) {
        isRandomMoveing = false;
        input.x = d.x > 0 ? 1.0f : (d.x < 0 ? -1.0f : 0.0f);
        if (distance < attackRadius) input.x = 0;
        isFollowing = distance < maxFollowRadius;
    } else {
        RandomMove(input);
        isFollowing = distance < vigilanceRadius;
        // Plays on the change from wandering to following, not on each frame of the chase.
        if (isFollowing) PlaySound(scene(), eSoundCue::EnemyNotice);
    }
    desiredVelocity = {input.x * (isFollowing ? maxRunSpeed : maxWalkSpped), 0};
    // Called on each frame in reach, so any cooldown is up to Attack. It comes after
    // desiredVelocity is set, which lets an override stop the creature.
    if (distance < attackRadius) Attack(attackPower);
    FallOut();
}

// Hits at once unless the last hit is still cooling down, then repeats at harmCD. Calling it again
// takes over the new block's values and restarts the interval; a null block keeps the previous
// values.
void OrganismBase::ContinuousHarm(Block_Harm* harmBlock) {
    isInHarm = true;
    if (harmBlock) {
        harmPower = harmBlock->harmPower;
        harmRepelPower = harmBlock->repelPower;
        harmPosition = harmBlock->Position();
    }
    harmDB.Dispose();
    if (!isHarmCD) {
        isHarmCD = true;
        OnDamage(harmPower, harmPosition, harmRepelPower);
    }
    WorldLinks* w = World();
    if (w && w->scheduler)
        harmDB = w->scheduler->Interval(harmCD).Subscribe([this](const int64_t&) { HarmTick(); });
}

void OrganismBase::HarmTick() {
    isHarmCD = false;
    // The creature has left, so this tick only ends the cooldown. With harmCD 1, entering at 0 and
    // leaving at 2.5 gives hits at 0, 1 and 2, and the tick at 3 stops the timer.
    if (!isInHarm) {
        harmDB.Dispose();
        return;
    }
    isHarmCD = true;
    OnDamage(harmPower, harmPosition, harmRepelPower);
}

void OrganismBase::StopContinuousHarm() {
    // The timer is left running on purpose: HarmTick has to clear isHarmCD, and until then
    // stepping back in brings no immediate hit.
    isInHarm = false;
}

OrganismBase* FindOrganism(fg::GameObject* object) {
    // Searches up the parents, so a collider on a child object still leads to its creature.
    return object ? object->GetComponentInParent<OrganismBase>() : nullptr;
}

}  // namespace ferngrit
