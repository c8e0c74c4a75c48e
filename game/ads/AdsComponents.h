#pragma once
// The ad components that templates may name: "SDKManager" (field "logGAEvent") and "MaxSDKManager"
// (field "enableSDK").
namespace fg {
class ComponentRegistry;
}

namespace ferngrit {

void RegisterAdsComponents(fg::ComponentRegistry& registry);

}  // namespace ferngrit
