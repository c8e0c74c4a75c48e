/*
 * Turns event values into names and writes the error for a mismatched raise. The names are also
 * the keys under which the bus stores and finds its listeners, so the table decides which events
 * share a slot.
 */
#include "game/shell/GlobalEvent.h"

#include "engine/platform/Log.h"

namespace ferngrit {

namespace {
// Indexed by the enum value, so the order must match eGlobalEvent: ReSetMap is 9 and sits at index
// 9. Two equal names would make two events overwrite each other's listener.
constexpr const char* kNames[kGlobalEventCount] = {
    "PlayerJump",
    "PlayerMove",
    "PlayerStop",
    "PlayerAttack",
    "PlayerInputContent",
    "PlayerSleep",
    "PlayerEdibleItem",
    "PlayerIgniteTNT",
    "CheckPlayerWeapon",
    "ReSetMap",
    "UI_GameProcessing_UpdateItem",
    "UI_GameProcessing_UpdatePlayerHPShow",
    "UI_GameProcessing_UpdateSleepButtonActive",
    "UI_GameProcessing_UpdateIgniteTNTButtonActive",
    "UI_Packer_UpdateGiftButtonState",
    "UI_Packer_UpdateItems",
    "UI_GameProcessing_UpdateGuideFinger",
    "UI_GameProcessing_PlayerInputActive",
    "UI_GameProcessing_ReStartLevelTreasureCloseTime",
};
}  // namespace

const char* GlobalEventName(eGlobalEvent e) {
    int i = static_cast<int>(e);
    // A value outside the table gives "" instead of reading past the array.
    return i >= 0 && i < kGlobalEventCount ? kNames[i] : "";
}

GlobalEvent& GlobalEvent::Ins() {
    static GlobalEvent ins;
    return ins;
}

void GlobalEvent::ReportWrongForm(eGlobalEvent e) {
    fg::log::Error("GlobalEvent: {} raised with arguments other than its listener takes; nothing called",
                   GlobalEventName(e));
}

}  // namespace ferngrit
