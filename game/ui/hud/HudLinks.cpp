/*
 * Completes a screen's set of links from the one the scene holds as a service, leaving alone
 * whatever the screen already has. The links are copied, so one that the game's set gains or
 * changes later doesn't reach a screen filled before.
 */
#include "game/ui/hud/HudLinks.h"

#include "engine/core/Scene.h"

namespace ferngrit {

namespace {

template <typename F, typename G>
void SetIfEmpty(F& link, G&& fill) {
    if (!link) link = std::forward<G>(fill);
}

}  // namespace

void FillHudLinks(HudLinks& l, const fg::Scene* scene) {
    const HudLinks* game = scene ? scene->Service<HudLinks>() : nullptr;
    // Without a scene or its service the links stay as they were, so a caller must be ready for an
    // empty one. The second test keeps the game's set from being filled from itself.
    if (game == nullptr || game == &l) return;
    if (!l.userDataService) l.userDataService = game->userDataService;
    // A link added to HudLinks needs its line here too, or it stays empty in the screens.
    SetIfEmpty(l.isSandBox, game->isSandBox);
    SetIfEmpty(l.isProcessing, game->isProcessing);
    SetIfEmpty(l.gameStateChange, game->gameStateChange);
    SetIfEmpty(l.guideHolds, game->guideHolds);
    SetIfEmpty(l.isDay, game->isDay);
    SetIfEmpty(l.hour, game->hour);
    SetIfEmpty(l.day, game->day);
    SetIfEmpty(l.setNextDayTime, game->setNextDayTime);
    SetIfEmpty(l.saveSleepPoint, game->saveSleepPoint);
    SetIfEmpty(l.openedRandomBlocks, game->openedRandomBlocks);
    SetIfEmpty(l.randomBlockStream, game->randomBlockStream);
    SetIfEmpty(l.heroCenter, game->heroCenter);
    SetIfEmpty(l.heroFacing, game->heroFacing);
    SetIfEmpty(l.heroAtWorkbench, game->heroAtWorkbench);
    SetIfEmpty(l.heroTap, game->heroTap);
    SetIfEmpty(l.heroInReach, game->heroInReach);
    SetIfEmpty(l.worldToScreen, game->worldToScreen);
    SetIfEmpty(l.throwItem, game->throwItem);
    SetIfEmpty(l.tapTooFar, game->tapTooFar);
    SetIfEmpty(l.itemConfig, game->itemConfig);
    SetIfEmpty(l.itemSprite, game->itemSprite);
    SetIfEmpty(l.recipes, game->recipes);
    SetIfEmpty(l.text, game->text);
    SetIfEmpty(l.itemName, game->itemName);
    SetIfEmpty(l.setGiftType, game->setGiftType);
    SetIfEmpty(l.showRewardedAds, game->showRewardedAds);
    SetIfEmpty(l.gaEvent, game->gaEvent);
}

}  // namespace ferngrit
