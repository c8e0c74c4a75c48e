/*
 * Each frame this picks at most one notice id from the state of the key-value store, decides
 * whether the strip may be seen, and switches its child objects on or off. NoticeFor does the
 * choosing from the store alone; Update adds the game and pause state and translates the id when
 * it changes.
 */
#include "game/ui/UI_StorageNotice.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/flow/GameService.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameContext.h"
#include "game/shell/GameLanuncher.h"
#include "game/shell/LanguageService.h"
#include "game/ui/UIManager.h"
#include "game/ui/menu/UI_GamePause.h"
#include "game/world/MapService.h"

namespace ferngrit {

void UI_StorageNotice::Read(const fg::FieldReader& reader) {
    reader.Get("text", textPath);
}

// The first state that matches wins, so a read-only store whose writes also fail gives
// kReadOnlyText. A null store gives no notice.
std::string UI_StorageNotice::NoticeFor(fg::KeyValueStore* store) {
    if (!store) return {};
    if (store->InUseElsewhere()) return kInUseText;
    if (store->ReadOnly()) return kReadOnlyText;
    if (store->Temporary()) return kTemporaryText;
    if (store->WritesFailing()) return kNotSavingText;
    if (store->ReadFailed(UserDataService::kStoreKey) || store->ReadFailed(MapService::kMapDataKey))
        return kUnreadableText;
    if (!store->KeptAside().empty()) return kKeptAsideText;
    return {};
}

void UI_StorageNotice::Update(const fg::FrameTime&) {
    GameLanuncher* launcher = GameLanuncher::Ins();
    GameContext* context = launcher ? launcher->Context() : nullptr;
    std::string notice = launcher && launcher->allProgramLoadDone && context ? NoticeFor(context->store) : "";
    // The services are looked up only when there is a notice, so game stays null otherwise.
    auto* game = launcher && !notice.empty()
                     ? dynamic_cast<GameService*>(launcher->FindService("GameService"))
                     : nullptr;
    auto* ui = game ? dynamic_cast<UIManager*>(launcher->FindManager("UIManager")) : nullptr;
    UI_GamePause* pause = ui ? ui->GetWindows<UI_GamePause>() : nullptr;
    bool paused = pause && pause->isOpening;
    // A missing game service counts as no game being played.
    bool show = !notice.empty() && (!(game && game->IsProcessing()) || paused);
    // found_ is set even when the search fails, so the child is looked for once only.
    if (!found_) {
        fg::GameObject* o = gameObject()->Find(textPath);
        text_ = o ? o->GetComponent<fg::Text>() : nullptr;
        found_ = true;
    }
    // shown_ holds the id, not the translated text.
    if (text_ && notice != shown_) {
        auto* language = dynamic_cast<LanguageService*>(launcher->FindService("LanguageService"));
        text_->SetText(language ? language->GetLanguage(notice) : notice);
        shown_ = notice;
    }
    for (size_t i = 0; i < gameObject()->ChildCount(); ++i) gameObject()->Child(i)->SetActive(show);
}

}  // namespace ferngrit
