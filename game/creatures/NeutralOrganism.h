#pragma once
// A peaceful animal (sheep, chicken): wanders, takes hits and dies with its drop; in sandbox mode it grows
// stage by stage and, once grown, breeds through the birth service.
//
// Template fields (besides the creature's): "growthType" ("Sheep" | "Chicken" or 0 | 1), "growthIndex",
// "birthType" ("None" | "Egg" | "Chick" | "Sheep" or 0..3).
#include "engine/rx/Subscription.h"
#include "game/creatures/OrganismBase.h"
#include "game/world/GrowthTypes.h"

namespace ferngrit {

class BirthService;
class GrowthService;

class NeutralOrganism : public OrganismBase {
    FG_COMPONENT(NeutralOrganism)
  public:
    GrowthType growthType = GrowthType::Sheep;
    int growthIndex = 0;
    int growthTime = 0;
    BirthType birthType = BirthType::None;
    int birthInterval = 0;
    GrowthService* growthService = nullptr;
    BirthService* birthService = nullptr;
    bool isLoadingSkin = false;
    fg::Subscription growthDB;

    NeutralOrganism() = default;
    NeutralOrganism(const NeutralOrganism& other);

    void Read(const fg::FieldReader& r) override;
    void OnDestroy() override;

    // Set before Init (newborns).
    void SetGrowthParameter(GrowthType type, int growthTime, int growthIndex);
    // The birth service's set-up of a newborn: its birth kind and growth (animals only).
    static void SetUpNewborn(OrganismBase* o, BirthType birth, GrowthType growth, int growthTime, int stage);

    void Init() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnDamage(float value, fg::Vec2 worldPos, float repelPower) override;
    void Dead(float delayRecycleTime) override;
    void OnRecycle() override;

    void CheckBirth();
    void CheckGrowth();
    bool GrowthToNextLevel();

  private:
    bool GrownUp() const;
    void LoadStage();
    // Now and then, near the hero, the animal calls.
    void CallNow();
    void CallTick();

    float callCountdown_ = 0.0f;
    int calls_ = 0;
};

}  // namespace ferngrit
