#pragma once
// Builds the ad network of our own for a running engine: the catalogue from the asset record
// "HouseAdCatalogue" (a one-card fallback when it is missing), the options from the settings, and the
// overlay that draws it above every screen and takes the input while it shows.
#include <memory>

#include "game/ads/AdNetwork.h"

namespace fg {
class Engine;
}

namespace ferngrit {

std::shared_ptr<AdNetwork> CreateHouseAdNetwork(fg::Engine& engine);

}  // namespace ferngrit
