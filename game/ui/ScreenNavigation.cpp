#include "game/ui/ScreenNavigation.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/rx/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdNetwork.h"
#include "game/shell/GameContext.h"
#include "game/ui/UIManager.h"

namespace ferngrit {
namespace {

// Each row holds the screen's class name, its main button, its back button and whether back closes
// the window directly. Null means no such button. Names joined by "|" are tried from left to
// right. A screen without a row gets no focus and ignores back.
constexpr ScreenButtons kScreens[] = {
    {"UI_Menu", "startButton", nullptr},
    {"UI_SelectModeMenu", "levelButton", "backButton"},
    {"UI_GameProcessing", nullptr, "sandBoxTipsButton|pauseButton"},  // the one-time tips first
    {"UI_GamePause", "continueButton", "continueButton"},
    {"UI_Packer", "UI_ItemListItem_0", "closeButton"},
    {"UI_Confirm", "backButton", "backButton"},  // it asks before something is lost: focus on "no"
    // Its own back button starts the world without the treasure; the back key only leaves the offer.
    {"UI_SandBoxTreasureMenu", "continueButton", nullptr, true},
    // The end of a game: back leaves it to the player's choice.
    {"UI_Finished", "reSetButton", nullptr},
    {"UI_GameLose", "reSetButton", nullptr},
    {"UI_LevelCompleteMenu", "toSandBoxButton", nullptr},
    {"UI_LevelReStartMenu", "reStartButton", nullptr},
    {"UI_Rebirth", "rebirthButton", nullptr},
    {"UI_SandBoxLose", "reSetButton", nullptr},
    // Panels and small dialogs close.
    {"UI_SkinMenu", "bodySkinButton", "backButton"},
    {"UI_HelpMenu", "backButton", "backButton"},
    {"UI_Turntable", "startButton", "backButton"},
    {"UI_TurntableReward", "continueButton", "continueButton"},
    {"UI_GiftMenu", "getGiftButton", "backButton"},
    {"UI_GoldNotEnough", nullptr, nullptr, true},
    {"UI_LevelTreasureMenu", "watchADButton", "backButton"},
    {"UI_Ownership", nullptr, nullptr, true},
    {"UI_DebugMenu", "selectLevelButton", "closeButton"},
};

// The back key pressed this frame, taken so that nothing else acts on it.
bool TakeBack(fg::Input& input, const fg::FocusNavigator* focus, bool menus, bool start) {
    bool down = false;
    for (const char* key : {"escape", "ac back", "pad b", "pad start"}) {
        std::string_view k = key;
        if ((k == "pad b" && !menus) || (k == "pad start" && !start) || !input.GetKeyDown(k)) continue;
        if (focus && focus->HeldFromBefore(k)) continue;
        input.ConsumeKeyDown(k);
        down = true;
    }
    return down;
}

}  // namespace

const ScreenButtons* ButtonsOf(const std::string& screen) {
    for (const ScreenButtons& s : kScreens)
        if (screen == s.screen) return &s;
    return nullptr;
}

fg::Scene* ScreenNavigation::Scene() const {
    return ui_.gameObject() ? ui_.gameObject()->scene() : nullptr;
}

fg::UiSystem* ScreenNavigation::Ui() const {
    fg::Scene* s = Scene();
    return s ? s->Service<fg::UiSystem>() : nullptr;
}

bool ScreenNavigation::AdvertShowing() const {
    fg::Scene* s = Scene();
    AdNetwork* ads = s ? s->Service<AdNetwork>() : nullptr;
    return ads && ads->IsShowingOverlay();
}

void ScreenNavigation::Start() {
    GameContext* context = ui_.context;
    if (context && context->scheduler)
        frames_ = context->scheduler->EveryUpdate().Subscribe([this] { Update(); });
    if (fg::UiSystem* ui = Ui()) {
        // Looks up the top screen each time it is called, so the fallback follows screens as they
        // open and close.
        ui->Focus().SetFallback([this]() -> fg::GameObject* {
            UIBase* top = ui_.TopScreen();
            const ScreenButtons* row = top ? ButtonsOf(top->ClassName()) : nullptr;
            return row ? ButtonOf(top, row->mainButton) : nullptr;
        });
    }
}

// Searches the whole tree below the screen and gives null if the object found has no Button
// component.
fg::GameObject* ScreenNavigation::ButtonOf(UIBase* screen, const char* name) const {
    if (screen == nullptr || name == nullptr || screen->gameObject() == nullptr) return nullptr;
    fg::GameObject* o = screen->gameObject()->FindDeep(name);
    return o && o->GetComponent<fg::Button>() ? o : nullptr;
}

void ScreenNavigation::Opened(UIBase* screen) {
    const ScreenButtons* row = screen ? ButtonsOf(screen->ClassName()) : nullptr;
    fg::UiSystem* ui = Ui();
    // A key held as the screen opens (the jump that reached the flag) is not a press on it.
    if (ui != nullptr) ui->Focus().IgnoreHeldKeys();
    if (row == nullptr || ui == nullptr) return;
    if (fg::GameObject* main = ButtonOf(screen, row->mainButton)) ui->Focus().Focus(main);
}

// Returns whether the press led to something. The order matters: an advert lies over the screens,
// so it gets the press first, and while the loading mask is up the screens below must not react.
bool ScreenNavigation::Back() {
    fg::Scene* s = Scene();
    if (AdNetwork* ads = s ? s->Service<AdNetwork>() : nullptr; ads && ads->IsShowingOverlay())
        return ads->Back();
    if (ui_.LoadingMaskActive()) return false;
    UIBase* top = ui_.TopScreen();
    const ScreenButtons* row = top ? ButtonsOf(top->ClassName()) : nullptr;
    // Checked before the button names, so a closing row needs none.
    if (row != nullptr && row->closeOnBack) {
        ui_.CloseWindows(top->ClassName());
        return true;
    }
    if (row == nullptr || row->backButton == nullptr) return false;
    // The first of the named buttons that shows.
    std::string_view names = row->backButton;
    // For "sandBoxTipsButton|pauseButton" the first pass cuts at 17 and leaves "pauseButton"; the
    // second finds no bar, takes the rest and empties the list.
    while (!names.empty()) {
        size_t bar = names.find('|');
        std::string name(names.substr(0, bar));
        // Moved on before the button is checked, because the continue below would otherwise try
        // the same name for ever.
        names = bar == std::string_view::npos ? std::string_view{} : names.substr(bar + 1);
        fg::GameObject* button = ButtonOf(top, name.c_str());
        auto* b = button ? button->GetComponent<fg::Button>() : nullptr;
        // A button that is missing, hidden or not interactable passes the press to the next name.
        // This is how back closes the tips while they show and pauses the game afterwards.
        if (b == nullptr || !b->IsActiveAndEnabled() || !b->interactable()) continue;
        b->Click();
        return true;
    }
    return false;
}

void ScreenNavigation::Update() {
    GameContext* context = ui_.context;
    fg::Input* input = context ? context->input : nullptr;
    // The guide lies over the play screen: the keys still steer the hero under it.
    UIBase* top = ui_.TopScreenBelowGuide();
    const bool playing = top != nullptr && top->ClassName() == "UI_GameProcessing" && !AdvertShowing();
    if (fg::UiSystem* ui = Ui()) ui->Focus().SetEnabled(!playing);
    if (input == nullptr || input->TextInputActive()) return;
    // Start pauses the game (the play screen's part) and resumes it.
    const bool paused = top != nullptr && top->ClassName() == "UI_GamePause";
    if (TakeBack(*input, Ui() ? &Ui()->Focus() : nullptr, !playing, paused)) Back();
}

}  // namespace ferngrit
