#pragma once
// Base of every screen: its layer, its closed life time, open and closed positions, and the subscriptions
// it makes while open (ended when it closes or opens again).
//
// Template fields: "uIType" ("MainUI" | "BaseUI" | "PopUI" | "GuideUI" or 0..3), "lifeTime", "isOpening".
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/rx/Subscription.h"

namespace fg {
class RectTransform;
}

namespace ferngrit {

class UIManager;

enum class UIType : int { MainUI = 0, BaseUI = 1, PopUI = 2, GuideUI = 3 };

// A subscription group that a copied screen does not share: a copy starts empty.
class ScreenSubscriptions {
  public:
    ScreenSubscriptions() = default;
    ScreenSubscriptions(const ScreenSubscriptions&) {}
    ScreenSubscriptions& operator=(const ScreenSubscriptions&) { return *this; }
    void Add(fg::Subscription s) {
        if (ended_)
            s.Dispose();
        else
            group_.Add(std::move(s));
    }
    // Ends every subscription; later ones end at once until Renew.
    void End() {
        group_.Dispose();
        ended_ = true;
    }
    void Renew() {
        group_.Dispose();
        ended_ = false;
    }
    size_t Size() const { return group_.Size(); }

  private:
    fg::SubscriptionGroup group_;
    bool ended_ = false;
};

class UIBase : public fg::Component {
  public:
    void Read(const fg::FieldReader& reader) override;

    virtual void Init();
    virtual void OnOpen();
    virtual void OnClose();

    // The registry key: the screen's class name.
    virtual std::string ClassName() const { return TypeName(); }

    void OpenWindows(const std::string& screen);
    void CloseWindows(const std::string& screen);
    fg::RectTransform* PanelRect() const { return panelRect; }
    // A screen point (pixels, bottom-left origin) in canvas units from this screen's bottom-left corner,
    // which the safe area may set in from the output's corner.
    fg::Vec2 ScreenToPanel(fg::Vec2 screen) const;

    UIType uIType = UIType::BaseUI;
    int lifeTime = 120;
    int currentLifeTime = 120;
    bool isOpening = false;
    UIManager* uIManager = nullptr;
    fg::RectTransform* panelRect = nullptr;
    fg::Vec2 enablePosition;
    fg::Vec2 disablePosition;
    ScreenSubscriptions comp;

    // Made by the asset store on an open (released when unloaded), not placed in the scene from the start.
    bool loadedByStore = false;

  private:
    void Place(fg::Vec2 position);
};

}  // namespace ferngrit
