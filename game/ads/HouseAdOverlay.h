#pragma once
// The house network's full-screen overlay, on a canvas above every screen: a dimmed backdrop that takes
// every pointer, the ad's card (title, a line of text, its art when it has one), the countdown, the
// reward notice and the close button; or the mediation test screen listing the ad units, their readiness
// and their last reports. It follows the network every frame (it runs at any time scale); the back key
// (through the network's Back) closes what may be closed.
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace fg {
class GameObject;
class Scene;
class Text;
class Image;
}  // namespace fg

namespace ferngrit {

class HouseAdNetwork;

class HouseAdOverlay : public fg::Component {
    FG_COMPONENT(HouseAdOverlay)

  public:
    static constexpr int kSortOrder = 30000;

    // The overlay's object tree under `parent` (the scene root when null), following `network` (kept alive
    // as long as the overlay).
    static HouseAdOverlay* Create(fg::Scene& scene, std::shared_ptr<HouseAdNetwork> network,
                                  fg::GameObject* parent = nullptr);

    bool WantsUpdate() const override { return true; }
    void Update(const fg::FrameTime&) override;

    // The canvas object shown while the network covers the app.
    fg::GameObject* CanvasObject() const { return canvas_; }
    // What the countdown line says now (tests).
    std::string StatusText() const;

  private:
    void Build(fg::Scene& scene);
    void Refresh();
    std::string UnitsText() const;

    std::shared_ptr<HouseAdNetwork> network_;
    fg::GameObject* canvas_ = nullptr;
    fg::GameObject* adGroup_ = nullptr;
    fg::GameObject* testGroup_ = nullptr;
    fg::GameObject* closeButton_ = nullptr;
    fg::Image* card_ = nullptr;
    fg::Image* accent_ = nullptr;
    fg::Image* art_ = nullptr;
    fg::Text* badge_ = nullptr;
    fg::Text* title_ = nullptr;
    fg::Text* line_ = nullptr;
    fg::Text* status_ = nullptr;
    fg::Text* closeLabel_ = nullptr;
    fg::Text* units_ = nullptr;
    std::string shownUnits_;
    const void* shownAd_ = nullptr;
};

}  // namespace ferngrit
