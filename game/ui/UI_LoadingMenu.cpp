/*
 * Shows start-up progress on a filled image and removes itself when loading is done. Init stores
 * the launcher and subscribes Frame to the scheduler, and Frame then polls the launcher until the
 * progress reaches 1.
 */
#include "game/ui/UI_LoadingMenu.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/rx/Scheduler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/GameContext.h"
#include "game/shell/GameLanuncher.h"

namespace ferngrit {

void UI_LoadingMenu::Read(const fg::FieldReader& reader) {
    reader.Get("sliderImage", sliderImagePath);
    reader.Get("stalledText", stalledTextPath);
}

void UI_LoadingMenu::Init(GameLanuncher* launcher) {
    lanuncher = launcher;
    fg::GameObject* fill = gameObject()->Find(sliderImagePath);
    sliderImage = fill ? fill->GetComponent<fg::Image>() : nullptr;
    // A missing image is only logged: the frames still run, so the object is still removed at the
    // end.
    if (!sliderImage) fg::log::Error("UI_LoadingMenu: no filled image at {}", sliderImagePath);
    GameContext* c = launcher ? launcher->Context() : nullptr;
    if (c && c->scheduler) frames_ = c->scheduler->EveryUpdate().Subscribe([this] { Frame(); });
}

void UI_LoadingMenu::Frame() {
    float progress = lanuncher ? lanuncher->LoadingProgress() : 1.0f;
    if (sliderImage) sliderImage->SetFillAmount(progress);
    if (progress >= 1.0f) {
        // Ended before Destroy, so Frame does not run again on an object that is waiting to be
        // destroyed.
        frames_.Dispose();
        if (gameObject()->scene()) gameObject()->scene()->Destroy(gameObject());
    }
}

void UI_LoadingMenu::ShowStalled(const std::string& names) {
    // Looked up on each call, and a missing child or text means nothing is shown.
    fg::GameObject* o = gameObject()->Find(stalledTextPath);
    fg::Text* text = o ? o->GetComponent<fg::Text>() : nullptr;
    if (text) text->SetText("Still loading: " + names);
}

}  // namespace ferngrit
