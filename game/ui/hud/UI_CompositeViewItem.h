#pragma once
// One recipe line: the result's icon and count, "=", the material's count and icon.
// Children by name: "resultIcon", "resultCountText", "formulaText", "costIcon".
#include <memory>

#include "engine/core/Component.h"
#include "game/config/ItemConfig.h"

namespace fg {
class Image;
class Text;
}  // namespace fg

namespace ferngrit {

struct HudLinks;

class UI_CompositeViewItem : public fg::Component {
    FG_COMPONENT(UI_CompositeViewItem)
  public:
    void Init(const ItemCompositeConfig& config, std::shared_ptr<HudLinks> hudLinks);
    void OnUpdate(const ItemCompositeConfig& config);

    fg::Image* resultIcon = nullptr;
    fg::Text* resultCountText = nullptr;
    fg::Text* formulaText = nullptr;
    fg::Image* costIcon = nullptr;
    ItemCompositeConfig compositeConfig;

  private:
    std::shared_ptr<HudLinks> links_;
};

}  // namespace ferngrit
