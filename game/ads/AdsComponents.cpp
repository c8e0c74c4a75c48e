/*
 * Adds the two ad manager types to the component registry that the caller passes in.
 */
#include "game/ads/AdsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ads/MaxSDKManager.h"
#include "game/ads/SDKManager.h"

namespace ferngrit {

void RegisterAdsComponents(fg::ComponentRegistry& registry) {
    registry.Register<SDKManager>();
    registry.Register<MaxSDKManager>();
}

}  // namespace ferngrit
