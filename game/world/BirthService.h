#pragma once
// Births: hens lay eggs, thrown eggs may hatch chicks, sheep bear lambs. No clock of its own: grown
// animals and thrown eggs call in when their time comes.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Vec2.h"
#include "game/config/BirthConfig.h"
#include "game/shell/ServiceBase.h"
#include "game/world/GrowthTypes.h"

namespace ferngrit {

struct WorldLinks;
class OrganismBase;

class BirthService : public ServiceBase {
    FG_SERVICE(BirthService)
  public:
    std::map<BirthType, BirthConfig> birthConfigDIC;
    // Set before Init.
    WorldLinks* links = nullptr;
    // Gives a newborn its birth type and growth (kind, seconds per stage, stage) before it starts; the
    // animals fill it in.
    std::function<void(OrganismBase*, BirthType, GrowthType, int growthTime, int stage)> setNewborn;

    // Loads "BirthConfig".
    void Init() override;
    void OnStart() override;
    void ReadBirthConfig(const std::string& text);

    BirthType GetBirthType(int itemID) const;
    int GetBirthInterval(BirthType type) const;
    bool ExecuteBirthFunction(BirthType type, fg::Vec2 position);
    bool BirthEgg(BirthType type, fg::Vec2 position);
    bool BirthChick(BirthType type, fg::Vec2 position);
    bool BirthSheep(fg::Vec2 position);

    // The animal root is at its cap: no chick or lamb is born.
    bool AnimalsAtCap() const;

  private:
    int Chance(BirthType type) const;
    OrganismBase* Newborn(const char* kind, fg::Vec2 position, BirthType birth, GrowthType growth);
};

}  // namespace ferngrit
