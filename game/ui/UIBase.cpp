/*
 * Opens and closes a screen by moving it between a visible and a far-off position, leaving its
 * object's active state alone. Init works out both positions, so it has to run before OnOpen or
 * OnClose, which place the screen and renew or end its subscriptions. Set uIManager before Init:
 * the sizes come from it, with fixed defaults when it is null.
 */
#include "game/ui/UIBase.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/GameSound.h"
#include "game/audio/SoundTable.h"
#include "game/ui/UIManager.h"

namespace ferngrit {

void UIBase::Read(const fg::FieldReader& reader) {
    if (const auto* raw = reader.Raw("uIType")) {
        static const char* kNames[] = {"MainUI", "BaseUI", "PopUI", "GuideUI"};
        bool ok = false;
        for (int i = 0; i < 4; ++i)
            if ((raw->is_string() && raw->get<std::string>() == kNames[i]) ||
                (raw->is_number_integer() && raw->get<int>() == i)) {
                uIType = static_cast<UIType>(i);
                ok = true;
            }
        if (!ok) reader.Fail("uIType", "expected MainUI, BaseUI, PopUI or GuideUI");
    }
    reader.Get("lifeTime", lifeTime);
    reader.Get("isOpening", isOpening);
}

void UIBase::Place(fg::Vec2 position) {
    if (panelRect)
        panelRect->SetAnchoredPosition(position);
    else
        gameObject()->SetLocalPosition(position);
}

void UIBase::Init() {
    currentLifeTime = lifeTime;
    int width = uIManager ? uIManager->ScreenWidth() : 1280;
    enablePosition = {0, 0};
    // 1.5 screen widths in pixels, but always well past the canvas's right edge in canvas units (a small
    // window's canvas is wider in units than in pixels, and a window resized wider later widens it).
    float canvasWidth = uIManager ? uIManager->CanvasWidth() : 1920.0f;
    // For a 1280 pixel window and a canvas 1920 units wide: max(1920, 7680) = 7680.
    disablePosition = {std::max(static_cast<float>(width) * 1.5f, 4.0f * canvasWidth), 0};
    panelRect = gameObject()->GetComponent<fg::RectTransform>();
    Place(isOpening ? enablePosition : disablePosition);
}

void UIBase::OnOpen() {
    // Comes before the early return, so opening an already open screen still drops its old
    // subscriptions and accepts new ones.
    comp.Renew();
    if (isOpening) return;
    Place(enablePosition);
    // The manager searches a layer from its last child, so this makes the screen the topmost one
    // there.
    gameObject()->SetAsLastSibling();
    isOpening = true;
    if (auto cue = ScreenOpenCue(ClassName())) PlaySound(scene(), *cue);
}

void UIBase::OnClose() {
    comp.End();
    if (!isOpening) return;
    isOpening = false;
    Place(disablePosition);
    // Refilled on each real close, so the unload countdown starts from the full lifeTime.
    currentLifeTime = lifeTime;
}

void UIBase::OpenWindows(const std::string& screen) {
    if (uIManager) uIManager->OpenWindows(screen);
}

void UIBase::CloseWindows(const std::string& screen) {
    if (uIManager) uIManager->CloseWindows(screen);
}

fg::Vec2 UIBase::ScreenToPanel(fg::Vec2 screen) const {
    fg::Canvas* canvas = uIManager ? uIManager->mainCanvas : nullptr;
    if (!canvas) return screen;
    fg::Vec2 corner;
    if (panelRect) {
        fg::UiRect r = panelRect->ScreenRect();
        corner = {r.x, r.y};
    }
    return canvas->ScreenToCanvas(screen - corner);
}

}  // namespace ferngrit
