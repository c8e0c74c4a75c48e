/*
 * Drives a wandering animal whose visual is swapped as it grows. Init always starts the idle state
 * and the call countdown, but growth and birth timers start only in sandbox mode. Each growth tick
 * destroys the old visual, raises growthIndex and loads the next one asynchronously; when no
 * further stage follows, the birth timer takes over. The birth timer lives in the base's comp
 * group, while growthDB stands alone and has to be disposed separately wherever a life ends.
 */
#include "game/creatures/NeutralOrganism.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Animator.h"
#include "engine/rx/Scheduler.h"
#include "game/audio/GameSound.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/Player.h"
#include "game/world/BirthService.h"
#include "game/world/GrowthService.h"
#include "game/world/WorldLinks.h"

namespace ferngrit {
namespace {

// Init adds 0 to 6 seconds to this from the x position: at x = 10, 17 modulo 6 is 5, so the first
// call comes after about 8 seconds.
constexpr float kFirstCallSeconds = 3.0f;
constexpr float kCallSeconds = 9.0f;   // and up to 8 more
constexpr float kCallHearing = 12.0f;  // units from the hero

}  // namespace

NeutralOrganism::NeutralOrganism(const NeutralOrganism& o)
    : OrganismBase(o), growthType(o.growthType), growthIndex(o.growthIndex), birthType(o.birthType) {}

void NeutralOrganism::Read(const fg::FieldReader& r) {
    OrganismBase::Read(r);
    if (const nlohmann::json* g = r.Raw("growthType")) {
        // The type is tested before the value, and a value that fits neither form leaves
        // growthType as it was.
        if (g->is_string() && (*g == "Sheep" || *g == "Chicken"))
            growthType = *g == "Sheep" ? GrowthType::Sheep : GrowthType::Chicken;
        else if (g->is_number_integer() && (*g == 0 || *g == 1))
            growthType = static_cast<GrowthType>(g->get<int>());
        else
            r.Fail("growthType", "expected Sheep or Chicken");
    }
    r.Get("growthIndex", growthIndex);
    if (const nlohmann::json* b = r.Raw("birthType")) {
        // The position in this list is the enum value, so its order must match BirthType: "Chick"
        // and 2 both give value 2.
        static const char* kNames[] = {"None", "Egg", "Chick", "Sheep"};
        bool ok = false;
        for (int i = 0; i < 4; ++i) {
            if ((b->is_string() && *b == kNames[i]) || (b->is_number_integer() && *b == i)) {
                birthType = static_cast<BirthType>(i);
                ok = true;
            }
        }
        if (!ok) r.Fail("birthType", "expected None, Egg, Chick or Sheep");
    }
}

void NeutralOrganism::OnDestroy() {
    growthDB.Dispose();
    OrganismBase::OnDestroy();
}

void NeutralOrganism::SetUpNewborn(OrganismBase* o, BirthType birth, GrowthType growth, int growthTime,
                                   int stage) {
    // The cast gives null for a creature that is not an animal, which is then left untouched.
    if (auto* animal = dynamic_cast<NeutralOrganism*>(o)) {
        animal->birthType = birth;
        animal->SetGrowthParameter(growth, growthTime, stage);
    }
}

void NeutralOrganism::SetGrowthParameter(GrowthType type, int time, int index) {
    growthType = type;
    // In sandbox mode CheckGrowth replaces this with the service's time for the type; type and
    // index are what Init builds on.
    growthTime = time;
    growthIndex = index;
}

void NeutralOrganism::Init() {
    OrganismBase::Init();
    WorldLinks* world = World();
    growthService = world ? world->growthService : nullptr;
    birthService = world ? world->birthService : nullptr;
    isLoadingSkin = false;
    if (roleAnimator) roleAnimator->SetSpeed(1);
    PlayState("idle");
    // Spread the first calls of a flock by where each animal stands.
    callCountdown_ = kFirstCallSeconds + std::fmod(std::abs(gameObject()->Position().x) * 1.7f, 6.0f);
    if (body) body->SetKinematic(false);
    if (!SandBox()) return;
    // Both checks need the services set above and the comp group made by the base Init. They
    // cannot both start a timer here: birth needs a grown animal, growth one that is not.
    CheckBirth();
    CheckGrowth();
    if (growthService == nullptr) return;
    std::string name = roleAnimator ? roleAnimator->gameObject()->name() : std::string();
    // A visual that already fits the stage is kept; otherwise it is removed and the right one
    // loaded.
    if (growthService->ContrastGrowth(growthType, growthIndex, name)) return;
    if (root && root->ChildCount() > 0) scene()->Destroy(root->Child(0));
    LoadStage();
}

void NeutralOrganism::LoadStage() {
    if (growthService == nullptr || root == nullptr) return;
    isLoadingSkin = true;
    roleAnimator = nullptr;
    // The skin may arrive after this object is gone or has begun another life. Init replaces comp,
    // so an expired pointer marks a late answer, and the callback leaves before touching this.
    std::weak_ptr<fg::SubscriptionGroup> owner = comp;
    growthService->GetGrowthSkin(growthType, growthIndex, root, [this, owner](fg::GameObject* visual) {
        if (owner.expired()) return;
        roleAnimator = visual ? visual->GetComponent<fg::Animator>() : nullptr;
        if (roleAnimator) roleAnimator->SetSpeed(1);
        // Cleared even when no visual came, or OnDamage would go on ignoring hits.
        isLoadingSkin = false;
    });
}

bool NeutralOrganism::GrownUp() const {
    return growthService && growthService->IsGrowthMax(growthType, growthIndex);
}

void NeutralOrganism::CheckBirth() {
    birthInterval = birthService ? birthService->GetBirthInterval(birthType) : 0;
    if (!GrownUp() || birthInterval <= 0 || birthType == BirthType::None) return;
    WorldLinks* world = World();
    if (!world || !world->scheduler || !comp) return;
    comp->Add(world->scheduler->Interval(birthInterval).Subscribe([this](const int64_t&) {
        if (birthService) birthService->ExecuteBirthFunction(birthType, gameObject()->Position());
    }));
}

void NeutralOrganism::CheckGrowth() {
    growthDB.Dispose();
    growthTime = growthService ? growthService->GetGrowthTime(growthType) : 0;
    if (GrownUp() || growthTime <= 0) return;
    WorldLinks* world = World();
    if (!world || !world->scheduler) return;
    // One stage per tick. If stage 2 is the last, an animal at stage 0 reaches 1 and 2 on the
    // first two ticks; the third finds it grown, starts births and ends this timer.
    growthDB = world->scheduler->Interval(growthTime).Subscribe([this](const int64_t&) {
        if (GrowthToNextLevel()) return;
        CheckBirth();
        growthDB.Dispose();
    });
}

bool NeutralOrganism::GrowthToNextLevel() {
    if (GrownUp() || root == nullptr || root->ChildCount() == 0) return false;
    scene()->Destroy(root->Child(0));
    // LoadStage reads growthIndex, so it must be raised first.
    ++growthIndex;
    LoadStage();
    return true;
}

void NeutralOrganism::OnUpdate() {
    OrganismBase::OnUpdate();
    if (isDead) return;
    inputDirction = {};
    RandomMove(inputDirction);
    desiredVelocity = {inputDirction.x * maxWalkSpped, 0};
    SetStateParameter(inputDirction.x != 0 ? 1 : 0);
    CallTick();
    // Last, because it may destroy this object.
    FallOut();
}

void NeutralOrganism::CallTick() {
    callCountdown_ -= FrameDelta();
    if (callCountdown_ > 0) return;
    // Counts calls that nobody hears too. The pauses that follow the first three are 9 + 7, 9 + 5
    // and 9 + 3 seconds.
    ++calls_;
    // No randomness of the game's own generator: a call must not change what the world does next.
    callCountdown_ = kCallSeconds + float((calls_ * 7) % 9);
    Player* hero = ScenePlayer(scene());
    if (hero && fg::Vec2::Distance(hero->gameObject()->Position(), gameObject()->Position()) < kCallHearing)
        CallNow();
}

void NeutralOrganism::CallNow() {
    PlaySound(scene(), eSoundCue::AnimalCall,
              growthType == GrowthType::Chicken ? AnimalVoice::Chicken : AnimalVoice::Sheep);
}

void NeutralOrganism::OnFixedUpdate() {
    if (!isDead) RigidbodyMove(true);
}

void NeutralOrganism::OnDamage(float value, fg::Vec2 worldPos, float repel) {
    // No hits while the skin loads, when roleAnimator is null, nor during the wait between death
    // and recycling.
    if (isLoadingSkin || isDead) return;
    OrganismBase::OnDamage(value, worldPos, repel);
    CallNow();
    if (AddOnSubHP_OutIsDead(-value))
        Dead(1);
    else
        PlayState("hit");
}

void NeutralOrganism::Dead(float delay) {
    // Otherwise a growth tick could swap the visual of a dying animal.
    growthDB.Dispose();
    OrganismBase::Dead(delay);
}

void NeutralOrganism::OnRecycle() {
    OrganismBase::OnRecycle();
    // Covers a recycle that did not come through Dead; the base does not know this timer.
    growthDB.Dispose();
}

}  // namespace ferngrit
