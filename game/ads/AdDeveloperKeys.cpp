/*
 * Polls three function keys each frame and passes a press to the SDK manager, logging how each ad
 * request went. Nothing happens until both an input and the manager exist.
 */
#include "game/ads/AdDeveloperKeys.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "game/ads/MaxSDKManager.h"
#include "game/ads/SDKManager.h"
#include "game/shell/GameContext.h"
#include "game/shell/GameLanuncher.h"

namespace ferngrit {

void AdDeveloperKeys::Update(const fg::FrameTime&) {
    // The input is looked up again each frame until found, then kept; one set from outside is left
    // alone.
    if (!input && scene()) input = scene()->Service<fg::Input>();
    if (!input)
        if (GameLanuncher* launcher = GameLanuncher::Ins())
            if (launcher->Context()) input = launcher->Context()->input;
    SDKManager* sdk = SDKManager::Ins;
    if (!input || !sdk) return;
    // The chain handles one key a frame, with F7 first.
    if (input->GetKeyDown("f7")) {
        // The result is logged at once; the callback writes its own line when it runs.
        bool shown =
            sdk->ShowRewardedAds([] { fg::log::Info("developer key: the rewarded ad paid its reward"); });
        fg::log::Info("developer key: rewarded ad {}", shown ? "requested" : "not ready");
    } else if (input->GetKeyDown("f8")) {
        bool shown =
            sdk->ShowInterstitialAds([] { fg::log::Info("developer key: the interstitial closed"); });
        fg::log::Info("developer key: interstitial {}", shown ? "requested" : "not ready");
    } else if (input->GetKeyDown("f9") && sdk->maxSDKManager) {
        sdk->maxSDKManager->ShowMediationDebugger();
    }
}

}  // namespace ferngrit
