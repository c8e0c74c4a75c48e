#pragma once
// Lookups and calls the menu and end screens share: peers found by class name (nothing when absent or
// still a stand-in), analytics events, rewarded adverts and the engine's time scale.
#include <functional>
#include <memory>
#include <string>

#include "game/shell/GameLanuncher.h"

namespace ferngrit {

class UIBase;

namespace screens {

template <typename T>
T* Service() {
    GameLanuncher* l = GameLanuncher::Ins();
    return l ? dynamic_cast<T*>(l->FindService(T::kClassName)) : nullptr;
}

template <typename T>
T* Manager() {
    GameLanuncher* l = GameLanuncher::Ins();
    return l ? dynamic_cast<T*>(l->FindManager(T::kTypeName)) : nullptr;
}

// The launcher's engine pieces, or null.
GameContext* Context();

// A design event through the ad and analytics facade.
void GAEvent(const std::string& name);
// A prefix followed by the level written with at least three digits ("LevelEnter_", 7 -> "LevelEnter_007").
std::string LevelEvent(const std::string& prefix, int level);

// A rewarded advert: true when one is being shown (reward or fail follows later, or neither when it is
// closed early); false when none is ready (no callback follows). Without the facade: false.
bool ShowRewardedAds(std::function<void()> reward, std::function<void()> fail);
// The same, with a call when the advert goes away (after its reward, or skipped without one).
bool ShowRewardedAds(std::function<void()> reward, std::function<void()> fail, std::function<void()> hidden);

void SetTimeScale(float scale);

// Whether a sandbox world is saved (the store holds "MapData").
bool HasSavedSandBox();

// Opens the new-sandbox path: the treasure offer at once when nothing is saved, otherwise the confirm
// dialog first, whose continue leads to the treasure offer. `then` runs after the offer is opened.
void OpenNewSandBox(UIBase& from, std::function<void()> then = nullptr);

// Builds the current level's map, loading its maps first when they have not arrived yet.
void BuildLevelMap();
// Puts the hero back at the map's start point.
void ResetPlayerToStartPoint();

// From a level's end to the sandbox: advance the level (doubled reward when asked), remove the map, put
// the hero at the start, close `screen`, return to the menu and open the new-sandbox path.
void LevelToSandBox(UIBase& screen, bool isDouble);

}  // namespace screens
}  // namespace ferngrit

namespace ferngrit::screens {

// A liveness flag for callbacks that may arrive after their screen is gone; a copied screen gets its own.
class AliveFlag {
  public:
    AliveFlag() = default;
    AliveFlag(const AliveFlag&) {}
    AliveFlag& operator=(const AliveFlag&) { return *this; }
    ~AliveFlag() { *flag_ = false; }
    void Kill() { *flag_ = false; }
    std::weak_ptr<bool> Weak() const { return flag_; }
    static bool Alive(const std::weak_ptr<bool>& w) {
        auto p = w.lock();
        return p && *p;
    }

  private:
    std::shared_ptr<bool> flag_ = std::make_shared<bool>(true);
};

}  // namespace ferngrit::screens
