/*
 * Moves and tints a frame sprite over the cell a tap would act on. Each Update first checks that
 * the game is loaded and running with a living hero, then gathers what the aim depends on into a
 * key and stops if it equals the last one. Otherwise the hero's Aim decides whether the frame
 * shows, where and in which colour.
 */
#include "game/creatures/AimHighlight.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/creatures/Player.h"
#include "game/creatures/PlayerManager.h"
#include "game/flow/GameService.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameContext.h"
#include "game/shell/GameLanuncher.h"

namespace ferngrit {

void AimHighlight::Read(const fg::FieldReader& reader) {
    reader.Get("breakColor", breakColor);
    reader.Get("placeColor", placeColor);
}

bool AimHighlight::Shown() const {
    return frame_ && frame_->IsEnabled();
}

void AimHighlight::Show(bool on) {
    if (frame_ && frame_->IsEnabled() != on) frame_->SetEnabled(on);
}

// Forgetting the key matters: if it were kept, a pointer that had not moved would match it once
// play resumed, and the frame would stay hidden.
void AimHighlight::Hide() {
    last_.reset();
    Show(false);
}

void AimHighlight::Update(const fg::FrameTime&) {
    if (!frame_) frame_ = gameObject()->GetComponent<fg::SpriteRenderer>();
    GameLanuncher* launcher = GameLanuncher::Ins();
    if (!frame_ || !launcher || !launcher->allProgramLoadDone || !launcher->Context()) return Hide();
    auto* game = dynamic_cast<GameService*>(launcher->FindService(GameService::kClassName));
    auto* heroes = dynamic_cast<PlayerManager*>(launcher->FindManager(PlayerManager::kTypeName));
    Player* hero = heroes ? heroes->GetPlayer() : nullptr;
    fg::Input* input = launcher->Context()->input;
    if (!game || !game->IsProcessing() || !hero || hero->isDead || !hero->mainCamera || !input) return Hide();

    // The widget test and the world test are redone only when something they read has changed.
    AimKey key;
    // The last touch in the list wins over the mouse. A finger just lifted hides the frame instead
    // of falling back to the mouse position.
    if (input->TouchCount() > 0) {
        const fg::Touch& t = input->GetTouch(input->TouchCount() - 1);
        if (t.phase == fg::TouchPhase::Ended || t.phase == fg::TouchPhase::Canceled) return Hide();
        key.finger = t.fingerId;
        key.screen = t.position;
    } else {
        key.screen = input->MousePosition();
    }
    key.world = hero->mainCamera->ScreenToWorld(key.screen);
    key.hero = hero->gameObject()->Position();
    key.reach = hero->clickRaduis;
    key.selected = hero->userDataService ? hero->userDataService->GetCurrentSelectItemData().id : -1;
    key.structure = scene() ? scene()->StructureVersion() : 0;
    if (last_ && *last_ == key) return;
    last_ = key;

    // Show(false) rather than Hide() keeps the key stored above, so a pointer resting on a widget
    // is not tested again until part of the key changes.
    if (input->IsPointerOverWidget(key.finger)) return Show(false);
    fg::Vec2 cell;
    TapAim aim = hero->Aim(key.world, &cell);
    if (aim != TapAim::Break && aim != TapAim::Place) return Show(false);
    gameObject()->SetPosition(cell);
    frame_->SetColor(aim == TapAim::Break ? breakColor : placeColor);
    Show(true);
}

}  // namespace ferngrit
