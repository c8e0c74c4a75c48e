#pragma once
// What the play screen and the backpack need of the rest of the game, as calls. The boot's wiring fills the
// game's one set (a scene service); each screen takes from it at Init every link still empty (tests set
// their own).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/rx/Observable.h"
#include "game/flow/GameService.h"

namespace fg {
class Scene;
struct Sprite;
}  // namespace fg

namespace ferngrit {

struct ItemConfig;
struct ItemCompositeConfig;
class UserDataService;

struct HudLinks {
    UserDataService* userDataService = nullptr;

    // Game state.
    std::function<bool()> isSandBox;
    std::function<bool()> isProcessing;
    std::function<fg::Observable<eGameState>()> gameStateChange;
    // The guide holds the play (its screen is open): the stick steers by itself, the treasure waits.
    std::function<bool()> guideHolds;

    // World clock.
    std::function<bool()> isDay;
    std::function<float()> hour;
    std::function<int()> day;
    // Moves the clock to `hour` of the next day.
    std::function<void(float hour)> setNextDayTime;
    // Sandbox sleep: the hero's position becomes the rebirth point, then the world is saved.
    std::function<void()> saveSleepPoint;

    // Mystery blocks opened in this map, and their later values.
    std::function<int()> openedRandomBlocks;
    std::function<fg::Observable<int>()> randomBlockStream;

    // The hero.
    std::function<fg::Vec2()> heroCenter;
    std::function<fg::Vec2()> heroFacing;
    std::function<bool()> heroAtWorkbench;
    // A pad cursor's press at a world point: breaks the block there, or (place) fills the empty cell with the
    // selected block, under the reach rule of taps; and whether a point is within that reach.
    std::function<void(fg::Vec2 world, bool place)> heroTap;
    std::function<bool(fg::Vec2 world)> heroInReach;
    // The main camera: a world point in screen pixels (bottom-left origin).
    std::function<std::optional<fg::Vec2>(fg::Vec2 world)> worldToScreen;
    // Spawns one thrown item at `at` and pushes it along `push`.
    std::function<void(int itemID, fg::Vec2 at, fg::Vec2 push)> throwItem;
    // Whether a tap at this screen point lies out of the hero's reach.
    std::function<bool(fg::Vec2 screen)> tapTooFar;

    // Catalogue.
    std::function<const ItemConfig*(int id)> itemConfig;
    std::function<const fg::Sprite*(int itemID)> itemSprite;
    std::function<const std::vector<ItemCompositeConfig>*()> recipes;

    // Localized text by id, with "{0}" taking `arg` when it is not empty.
    std::function<std::string(int id, const std::string& arg)> text;
    // An item's name in the player's language.
    std::function<std::string(int itemID)> itemName;

    // The gift screen's giftType, set when a gift button opens it, before the screen opens.
    std::function<void(class UIBase* giftScreen, int giftType)> setGiftType;

    // Ads and analytics.
    std::function<void(std::function<void()> success)> showRewardedAds;
    std::function<void(const std::string& name)> gaEvent;
};

// Copies into `links` each link that is empty there from the scene's HudLinks.
void FillHudLinks(HudLinks& links, const fg::Scene* scene);

}  // namespace ferngrit
