#pragma once
// The craft button of one recipe, with its unlock buttons (by advert, by gold).
// Children by name: "clickButton" (this object's button when absent), "adsUnlockButton",
// "goldUnlockButton", "goldUnlockText", "resultIcon", "resultCountText".
#include <memory>

#include "engine/core/Component.h"
#include "game/config/ItemConfig.h"

namespace fg {
class Button;
class Image;
class Text;
}  // namespace fg

namespace ferngrit {

struct HudLinks;
struct ItemData;
class UIBase;

class UI_CompositeItem : public fg::Component {
    FG_COMPONENT(UI_CompositeItem)
  public:
    // `screen` opens the gold-shortage screen.
    void Init(const ItemCompositeConfig& config, std::shared_ptr<HudLinks> hudLinks, UIBase* screen);
    void OnUpdate(const ItemCompositeConfig& config);
    bool IsUnlocked() const;
    bool IsAvailable() const;
    // Available, and the first slot holding the material holds at least NeedCount.
    bool CanCraft() const;
    void UpdateUnlockButtons();

    void OnCraftClick();
    void OnAdsUnlockClick();
    void OnGoldUnlockClick();

    fg::Button* clickButton = nullptr;
    fg::Button* adsUnlockButton = nullptr;
    fg::Button* goldUnlockButton = nullptr;
    fg::Text* goldUnlockText = nullptr;
    fg::Image* resultIcon = nullptr;
    fg::Text* resultCountText = nullptr;
    ItemCompositeConfig compositeConfig;

  private:
    void Unlocked();
    const ItemData* HeldMaterial() const;

    std::shared_ptr<HudLinks> links_;
    UIBase* screen_ = nullptr;
};

}  // namespace ferngrit
