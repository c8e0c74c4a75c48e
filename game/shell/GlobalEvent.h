#pragma once
// The event bus: one listener per event, the last registration wins, raising calls it at once.
// A raise whose argument form differs from the listener's logs an error and calls nothing.
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Vec2.h"
#include "game/shell/CallBack.h"

namespace ferngrit {

enum class eGlobalEvent : int {
    PlayerJump = 0,
    PlayerMove = 1,
    PlayerStop = 2,
    PlayerAttack = 3,
    PlayerInputContent = 4,
    PlayerSleep = 5,
    PlayerEdibleItem = 6,
    PlayerIgniteTNT = 7,
    CheckPlayerWeapon = 8,
    ReSetMap = 9,
    UI_GameProcessing_UpdateItem = 10,
    UI_GameProcessing_UpdatePlayerHPShow = 11,
    UI_GameProcessing_UpdateSleepButtonActive = 12,
    UI_GameProcessing_UpdateIgniteTNTButtonActive = 13,
    UI_Packer_UpdateGiftButtonState = 14,
    UI_Packer_UpdateItems = 15,
    UI_GameProcessing_UpdateGuideFinger = 16,
    UI_GameProcessing_PlayerInputActive = 17,
    UI_GameProcessing_ReStartLevelTreasureCloseTime = 18,
};

inline constexpr int kGlobalEventCount = 19;

const char* GlobalEventName(eGlobalEvent e);

class GlobalEvent {
  public:
    // The one instance, created on first use.
    static GlobalEvent& Ins();

    void AddEvent(eGlobalEvent e, CallBack<> callBack) { Store(e, std::move(callBack)); }
    template <typename T>
    void AddEvent(eGlobalEvent e, CallBack<T> callBack, bool /*cover*/) {
        Store(e, std::move(callBack));
    }
    template <typename T, typename Y>
    void AddEvent(eGlobalEvent e, CallBack<T, Y> callBack, bool /*cover*/) {
        Store(e, std::move(callBack));
    }

    void ExecutionEvent(eGlobalEvent e) { Raise<>(e); }
    template <typename T>
    void ExecutionEvent(eGlobalEvent e, T value) {
        Raise<std::decay_t<T>>(e, std::move(value));
    }
    template <typename T, typename Y>
    void ExecutionEvent(eGlobalEvent e, T value, Y value2) {
        Raise<std::decay_t<T>, std::decay_t<Y>>(e, std::move(value), std::move(value2));
    }

    bool HasListener(eGlobalEvent e) const { return allEventDic.count(GlobalEventName(e)) != 0; }
    // Forgets every listener (tests).
    void Clear() { allEventDic.clear(); }

  private:
    struct Entry {
        std::type_index form = typeid(void);
        std::shared_ptr<void> callBack;
    };

    template <typename... Args>
    void Store(eGlobalEvent e, CallBack<Args...> callBack) {
        Entry entry{typeid(void(Args...)), std::make_shared<CallBack<Args...>>(std::move(callBack))};
        allEventDic[GlobalEventName(e)] = std::move(entry);
    }

    template <typename... Args>
    void Raise(eGlobalEvent e, Args... args) {
        auto it = allEventDic.find(GlobalEventName(e));
        if (it == allEventDic.end()) return;
        if (it->second.form != typeid(void(Args...))) {
            ReportWrongForm(e);
            return;
        }
        // Keep the listener alive even if it registers a replacement while it runs.
        auto keep = it->second.callBack;
        auto& fn = *static_cast<CallBack<Args...>*>(keep.get());
        if (fn) fn(std::move(args)...);
    }

    static void ReportWrongForm(eGlobalEvent e);

    std::map<std::string, Entry> allEventDic;
};

}  // namespace ferngrit
