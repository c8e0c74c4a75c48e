#include "game/ui/hud/UI_CompositeViewItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/hud/HudLinks.h"
#include "game/ui/hud/HudWidgets.h"

namespace ferngrit {

void UI_CompositeViewItem::Init(const ItemCompositeConfig& config, std::shared_ptr<HudLinks> hudLinks) {
    links_ = std::move(hudLinks);
    resultIcon = hud::FindWidget<fg::Image>(gameObject(), "resultIcon", "UI_CompositeViewItem");
    resultCountText = hud::FindWidget<fg::Text>(gameObject(), "resultCountText", "UI_CompositeViewItem");
    formulaText = hud::FindWidget<fg::Text>(gameObject(), "formulaText", "UI_CompositeViewItem");
    costIcon = hud::FindWidget<fg::Image>(gameObject(), "costIcon", "UI_CompositeViewItem");
    OnUpdate(config);
}

void UI_CompositeViewItem::OnUpdate(const ItemCompositeConfig& config) {
    compositeConfig = config;
    auto sprite = [this](int id) { return links_ && links_->itemSprite ? links_->itemSprite(id) : nullptr; };
    if (resultIcon) resultIcon->SetSprite(sprite(config.ResultID));
    if (resultCountText) resultCountText->SetText("x" + std::to_string(config.ResultCount));
    if (formulaText) formulaText->SetText("=    x" + std::to_string(config.NeedCount));
    if (costIcon) costIcon->SetSprite(sprite(config.NeedItemID));
}

}  // namespace ferngrit
