/*
 * Reads the catalogue from the engine's assets and hands it to a shared network, together with the
 * engine's loop, the options and the random source. The overlay is then created on that same
 * network, which goes back to the caller as a plain AdNetwork.
 */
#include "game/ads/HouseAdSetup.h"

#include "engine/assets/AssetStore.h"
#include "engine/platform/Log.h"
#include "engine/runtime/Engine.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/ads/HouseAdOverlay.h"

namespace ferngrit {

std::shared_ptr<AdNetwork> CreateHouseAdNetwork(fg::Engine& engine) {
    HouseAdCatalogue catalogue;
    if (engine.assets().Has(fg::AssetStore::Kind::Record, HouseAdCatalogue::kRecordName)) {
        if (const auto* record = engine.assets().Record(HouseAdCatalogue::kRecordName))
            catalogue = HouseAdCatalogue::FromJson(*record);
    }
    // Tests the ads, not the record, so a record that parses to no ads gets the fallback too.
    if (catalogue.ads.empty()) {
        fg::log::Warn("ad network: no usable house ads in '{}'; a built-in card is served",
                      HouseAdCatalogue::kRecordName);
        catalogue = HouseAdCatalogue::Fallback();
    }
    auto network =
        std::make_shared<HouseAdNetwork>(engine.loop(), HouseAdOptions::FromSettings(engine.settings()),
                                         std::move(catalogue), &engine.random());
    HouseAdOverlay::Create(engine.scene(), network);
    return network;
}

}  // namespace ferngrit
