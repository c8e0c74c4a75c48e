#pragma once
// The common body of every creature: hit points and the floating HP bar, movement of a 2D rigid body
// (walk, climb, jump, knock-back, facing), the ground test from contact normals, wander and chase, damage
// intake and continuous harm, death with a delayed weighted drop, and the return to the pools.
//
// The object carries the RigidBody and the body collider; its child "Root" holds the visual, whose first
// child carries the Animator. The sign of Root's horizontal scale is the facing.
//
// Template fields: "maxHP" (3), "attackLayer", "blockLayer" (masks or lists of layer names),
// "hpSpriteRoot", "hpSprite" (child paths), "dropItems" ([{"id", "weights", "count"}]), "maxWalkSpped" (2),
// "randomWalkRange" (5), "randomIdleMaxDurction" (5), "maxRunSpeed" (4), "maxAcceleration" (500),
// "jumpHeight" (12), "attackPower" (10), "attackCD" (1), "attackRadius" (1), "repelPower" (20),
// "vigilanceRadius" (5), "maxFollowRadius" (10), "harmCD" (1).
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Vec2.h"
#include "engine/rx/Subscription.h"
#include "game/shell/PoolObject.h"
#include "game/world/Blast.h"

namespace fg {
class Animator;
class Collider;
class GameObject;
class RigidBody;
class SpriteRenderer;
}  // namespace fg

namespace ferngrit {

class Block_Harm;
struct CreatureLinks;
struct WorldLinks;

enum class eOrganismType { Player = 0, Enemy = 1, Neutral = 2 };

struct OrganismDropData {
    int id = -1;
    int weights = 0;
    int count = 0;
};

class OrganismBase : public PoolObject, public Hurtable {
  public:
    // The fixed values of the rules below.
    static constexpr float kGroundNormalY = 0.9f;
    static constexpr float kJumpMaxRiseSpeed = 0.1f;
    static constexpr float kObstacleRayLength = 1.0f;
    // A struck creature flashes this long and is carried by its knock-back, with a small hop, this long
    // before its own steering takes over again.
    static constexpr float kHitFlashSeconds = 0.18f;
    static constexpr float kRepelSeconds = 0.15f;
    static constexpr float kRepelHopSpeed = 3.0f;
    static constexpr float kWanderReached = 0.1f;
    static constexpr float kWanderGiveUpSeconds = 10.0f;
    static constexpr float kHPBarSeconds = 10.0f;
    static constexpr float kFallOutY = -15.0f;

    OrganismBase() { maxCount = 10; }
    OrganismBase(const OrganismBase& other);
    OrganismBase& operator=(const OrganismBase&) = delete;
    ~OrganismBase() override;

    fg::GameObject* root = nullptr;
    float maxHP = 3.0f;
    bool isDead = false;
    fg::LayerMask attackLayer = 0;
    fg::LayerMask blockLayer = 0;
    fg::GameObject* hpSpriteRoot = nullptr;
    fg::SpriteRenderer* hpSprite = nullptr;
    float hpSpriteStartWidth = 0.0f;
    std::vector<OrganismDropData> dropItems;
    float maxWalkSpped = 2.0f;
    int randomWalkRange = 5;
    float randomIdleMaxDurction = 5.0f;
    float maxRunSpeed = 4.0f;
    float maxAcceleration = 500.0f;
    float jumpHeight = 12.0f;
    float attackPower = 10.0f;
    float attackCD = 1.0f;
    float attackRadius = 1.0f;
    float repelPower = 20.0f;
    float vigilanceRadius = 5.0f;
    float maxFollowRadius = 10.0f;
    float harmCD = 1.0f;
    float attackCDTime = 0.0f;
    fg::RigidBody* body = nullptr;
    fg::Collider* bodyCollider = nullptr;
    fg::Vec2 inputDirction;
    bool desiredClimb = false;
    // Top edge of the climbables the creature is on (infinite when none): climbing stops just below it, so
    // the feet stay on the ladder and can step off sideways instead of flying past its end.
    float climbTop = std::numeric_limits<float>::infinity();
    static constexpr float kClimbTopMargin = 0.02f;
    bool desiredJump = false;
    bool desiredRepelled = false;
    fg::Vec2 desiredRepelledDirction;
    fg::Vec2 velocity;
    fg::Vec2 desiredVelocity;
    fg::Vec2 randomMoveTarget;
    bool onGround = false;
    fg::Vec2 roleCenterUpOffset;
    fg::Animator* roleAnimator = nullptr;
    std::shared_ptr<fg::SubscriptionGroup> comp;
    float currentHP = 3.0f;
    int dropTotalWeights = 0;
    float idleDurction = 0.0f;
    float randomMoveDurction = 0.0f;
    bool isFollowing = false;
    bool isRandomMoveing = false;
    bool isInHarm = false;
    bool isHarmCD = false;
    float harmPower = 0.0f;
    float harmRepelPower = 0.0f;
    fg::Vec2 harmPosition;
    fg::Subscription showHPDisposable;
    fg::Subscription harmDB;
    float hitFlashTime = 0.0f;  // seconds of hit flash left
    float repelTime = 0.0f;     // seconds of knock-back left

    void Read(const fg::FieldReader& r) override;
    void OnDestroy() override;
    void OnCollisionEnter(const fg::Collision& c) override { GroundTest(c); }
    void OnCollisionStay(const fg::Collision& c) override { GroundTest(c); }

    // Starts (or restarts) the creature: full HP, streams running.
    virtual void Init();
    virtual void OnUpdate();
    virtual void OnFixedUpdate() {}
    virtual void Attack(float /*hurt*/) {}
    // Damage from `worldPos` with knock-back `repelPower`; the base arms the knock-back only.
    void OnDamage(float value, fg::Vec2 worldPos, float repelPower) override;
    virtual void Dead(float delayRecycleTime);
    // Stops the creature and hands it back to the pools.
    virtual void OnRecycle();

    float CurrentHP() const { return currentHP; }
    // Adds (or with a negative value removes) HP; true when HP is now 0 or less.
    bool AddOnSubHP_OutIsDead(float value);
    void UpdateHPSprite();
    // One physics step of movement.
    void RigidbodyMove(bool isAI);
    void ReSetRootDirction();
    fg::Vec2 GetDirction() const;
    // Chase-or-wander decision of one frame toward `target`.
    void EnemyActionUpdate(fg::Vec2 target, fg::Vec2& inputDirction);
    // Wander decision of one frame.
    void RandomMove(fg::Vec2& inputDirction);
    void Drop();
    // Contact with a harm block began / ended.
    virtual void ContinuousHarm(Block_Harm* harmBlock);
    virtual void StopContinuousHarm();

    // The row a drop draw `r` (0 .. total inclusive) picks, or -1.
    static int ChooseDropRow(const std::vector<OrganismDropData>& rows, int r);
    // The speed a jump adds for a height and a (negative) gravity.
    static float JumpSpeed(float jumpHeight, float gravity);

  protected:
    // A jump left the ground this step.
    virtual void OnJumped() {}
    WorldLinks* World() const;
    CreatureLinks* Creatures() const;
    float FrameDelta() const;
    float StepDelta() const;
    bool GameProcessing() const;
    bool SandBox() const;
    // Plays an animator state, when there is an animator.
    void PlayState(const char* state);
    void SetStateParameter(int value);
    // The fall-out of level mode: below kFallOutY while a level runs, the object is destroyed outright.
    bool FallOut();

  private:
    void GroundTest(const fg::Collision& c);
    void SetHitFlash(bool on);
    void HarmTick();
    void DisposeStreams();

    int jumpSteps_ = 0;
    std::vector<std::pair<fg::SpriteRenderer*, fg::Color>> flashed_;  // colours to restore after a flash
    std::string hpSpriteRootPath_;
    std::string hpSpritePath_;
};

// The creature on an object or its nearest parent, or null.
OrganismBase* FindOrganism(fg::GameObject* object);

}  // namespace ferngrit
