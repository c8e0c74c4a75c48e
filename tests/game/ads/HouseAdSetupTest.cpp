// The wrapper on a running engine builds the house network from the settings and the asset catalogue.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/Engine.h"
#include "engine/time/FrameLoop.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/ads/HouseAdOverlay.h"
#include "game/ads/MaxSDKManager.h"

namespace ferngrit {
namespace {

// Starts MaxSDKManager on a real engine and follows the settings into the network it builds. Init
// must publish the network as the scene's AdNetwork service, fill its options and catalogue,
// create the overlay and begin loading a rewarded ad by itself. Engine frames then run past the
// load delay, and showing the ad has to stop the game's time.
TEST(HouseAdSetupTest, InitBuildsTheHouseNetworkFromTheEngine) {
    fg::log::SetConsole(false);
    fg::Settings settings;
    settings.Set("ad_load_delay", "1.5");
    settings.Set("rewarded_ad_unit", "00112233445566aa");
    settings.Set("language", "CN");
    fg::EngineOptions options;
    options.memoryStore = true;
    options.draw = false;
    fg::Engine engine(options, settings);

    auto* max = engine.scene().CreateObject("SDKManager")->AddComponent<MaxSDKManager>();
    max->Init();
    // The service is registered under the AdNetwork interface, so the cast also proves which
    // implementation Init chose.
    auto* network = dynamic_cast<HouseAdNetwork*>(engine.scene().Service<AdNetwork>());
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(max->Network(), network);
    EXPECT_EQ(max->RewardedAdsKey, "00112233445566aa");
    EXPECT_FLOAT_EQ(network->Options().loadDelay, 1.5f);
    EXPECT_TRUE(network->Options().chinese);
    // The catalogue record of the game's assets, every card with both languages.
    ASSERT_GE(network->Catalogue().ads.size(), 2u);
    for (const HouseAd& ad : network->Catalogue().ads) {
        EXPECT_FALSE(ad.titleEN.empty()) << ad.id;
        EXPECT_FALSE(ad.titleCN.empty()) << ad.id;
        EXPECT_FALSE(ad.textEN.empty()) << ad.id;
        EXPECT_FALSE(ad.textCN.empty()) << ad.id;
    }
    EXPECT_NE(engine.scene().Root()->GetComponentInChildren<HouseAdOverlay>(true), nullptr);

    // 20 frames of 0.05 s make 1.0 s, short of the 1.5 s delay; 12 more reach 1.6 s, and the ad is
    // ready.
    for (int i = 0; i < 20; ++i) engine.Frame(0.05f);
    EXPECT_FALSE(network->IsRewardedAdReady("00112233445566aa"));
    for (int i = 0; i < 12; ++i) engine.Frame(0.05f);
    EXPECT_TRUE(network->IsRewardedAdReady("00112233445566aa"));
    EXPECT_TRUE(max->ShowRewardedAds(nullptr, nullptr, nullptr));
    EXPECT_EQ(engine.loop().TimeScale(), 0);
    fg::log::SetConsole(true);
}

}  // namespace
}  // namespace ferngrit
