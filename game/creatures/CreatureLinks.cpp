/*
 * Finds the link structs that a scene carries as services and fills the creature side from the
 * launcher. Wiring runs in two directions: the launcher's services, camera and analytics flow into
 * the creature links, then the hero's position, centre and placing flow out into the world links
 * and the user data service. The hero is read through the player manager, so the manager must
 * already be in the links and hold its player, or the hero parts are skipped.
 */
#include "game/creatures/CreatureLinks.h"

#include "engine/core/Scene.h"
#include "game/ads/SDKAnalytics.h"
#include "game/creatures/NeutralOrganism.h"
#include "game/creatures/Player.h"
#include "game/creatures/PlayerManager.h"
#include "game/creatures/SkinServices.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameLanuncher.h"
#include "game/shell/GlobalEvent.h"
#include "game/world/BirthService.h"
#include "game/world/WorldLinks.h"

namespace ferngrit {

GlobalEvent& CreatureLinks::Bus() const {
    return bus ? *bus : GlobalEvent::Ins();
}

CreatureLinks* CreatureLinksOf(const fg::Scene* scene) {
    return scene ? scene->Service<CreatureLinks>() : nullptr;
}
WorldLinks* WorldLinksOf(const fg::Scene* scene) {
    return scene ? scene->Service<WorldLinks>() : nullptr;
}

void WireCreatureLinks(CreatureLinks& links, fg::Scene* scene) {
    if (GameLanuncher* launcher = GameLanuncher::Ins()) {
        // A slot is filled only while empty, so wiring a second time leaves it alone. The cast
        // gives null when the service found is of another type.
        if (!links.userDataService)
            links.userDataService =
                dynamic_cast<UserDataService*>(launcher->FindService(UserDataService::kClassName));
        if (!links.skinServices)
            links.skinServices = dynamic_cast<SkinServices*>(launcher->FindService(SkinServices::kClassName));
        if (!links.cameraFollow) links.cameraFollow = launcher->cameraFollow;
        if (!links.cameraToTarget)
            links.cameraToTarget = [launcher](fg::Vec2 p) { launcher->CaemraToTarget(p); };
    }
    if (!links.gaEvent)
        links.gaEvent = [](const std::string& name) {
            if (SDKAnalytics::Ins) SDKAnalytics::Ins->GAEvent(name);
        };

    Player* hero = links.playerManager ? links.playerManager->GetPlayer() : nullptr;
    if (WorldLinks* world = WorldLinksOf(scene)) {
        // These closures keep the raw hero pointer, so the hero must outlive their use.
        if (hero) {
            // The hero's own answers replace the world's stand-ins.
            world->heroPosition = [hero] { return hero->gameObject()->Position(); };
            world->heroCentre = [hero] { return hero->GetCentralPoint(); };
            world->placeHero = [hero](fg::Vec2 at) {
                hero->ReSetState();
                hero->ReSetPoition(at);
            };
        }
        if (world->birthService && !world->birthService->setNewborn)
            world->birthService->setNewborn = [](OrganismBase* o, BirthType birth, GrowthType growth,
                                                 int growthTime, int stage) {
                // A newborn of another class is left as it is.
                if (auto* animal = dynamic_cast<NeutralOrganism*>(o)) {
                    animal->birthType = birth;
                    animal->SetGrowthParameter(growth, growthTime, stage);
                }
            };
    }
    if (hero && links.userDataService && !links.userDataService->links.heroPosition)
        links.userDataService->links.heroPosition = [hero] { return hero->gameObject()->Position(); };
}

}  // namespace ferngrit
