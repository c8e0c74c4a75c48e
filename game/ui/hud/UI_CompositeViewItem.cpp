/*
 * Draws one recipe from its config. Init keeps the shared links and looks up the child widgets
 * before it calls OnUpdate, which can then run again with another recipe and skips a widget that
 * was not found.
 */
#include "game/ui/hud/UI_CompositeViewItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/hud/HudLinks.h"

namespace ferngrit {

void UI_CompositeViewItem::Init(const ItemCompositeConfig& config, std::shared_ptr<HudLinks> hudLinks) {
    links_ = std::move(hudLinks);
    resultIcon = screens::Widget<fg::Image>(gameObject(), "resultIcon");
    resultCountText = screens::Widget<fg::Text>(gameObject(), "resultCountText");
    formulaText = screens::Widget<fg::Text>(gameObject(), "formulaText");
    costIcon = screens::Widget<fg::Image>(gameObject(), "costIcon");
    OnUpdate(config);
}

void UI_CompositeViewItem::OnUpdate(const ItemCompositeConfig& config) {
    compositeConfig = config;
    // Without links or a sprite lookup the icons get a null sprite, while the two texts are still
    // written: NeedCount 4 reads "=    x4".
    auto sprite = [this](int id) { return links_ && links_->itemSprite ? links_->itemSprite(id) : nullptr; };
    if (resultIcon) resultIcon->SetSprite(sprite(config.ResultID));
    if (resultCountText) resultCountText->SetText("x" + std::to_string(config.ResultCount));
    if (formulaText) formulaText->SetText("=    x" + std::to_string(config.NeedCount));
    if (costIcon) costIcon->SetSprite(sprite(config.NeedItemID));
}

}  // namespace ferngrit
