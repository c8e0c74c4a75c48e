#pragma once
// Developer keys for trying the ads without a screen that asks for one (on while the developer_keys setting
// is): F7 shows a rewarded ad, F8 an interstitial, F9 the mediation test screen. SDKManager adds it.
#include "engine/core/Component.h"

namespace fg {
class Input;
}

namespace ferngrit {

class AdDeveloperKeys : public fg::Component {
    FG_COMPONENT(AdDeveloperKeys)

  public:
    bool WantsUpdate() const override { return true; }
    void Update(const fg::FrameTime&) override;

    // Where the keys are read; the scene's Input service or the launcher's context when not set.
    fg::Input* input = nullptr;
};

}  // namespace ferngrit
