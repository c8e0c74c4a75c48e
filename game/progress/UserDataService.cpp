/*
 * Holds the live player record and is the place where the game reads, changes and saves it. Init
 * loads the record from the key-value store and requests the level reward table; OnStart relies on
 * that record, patches it and subscribes the saves on pause and quit. Item methods work on the
 * inventory of the current mode, chosen through a link. Some changes, such as level and skins, are
 * saved at once, while others, such as items and gold, stay in memory until the next save. Saving
 * writes the whole record and is refused when the stored one could not be read.
 */
#include "game/progress/UserDataService.h"
#include "game/shell/EventNames.h"

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Saturate.h"
#include "engine/input/Input.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/rx/Scheduler.h"
#include "engine/storage/KeyValueStore.h"
#include "game/config/ItemConfig.h"
#include "game/shell/GameContext.h"

namespace ferngrit {

// The record is ready when this returns, but the reward table is filled in by a callback, so
// asyncLoadDone has to be checked before relying on it. The callback captures `this`, so the
// service must still exist when it runs.
void UserDataService::Init() {
    asyncLoadDone = false;
    LoadRecord();

    levelRewardDIC.clear();
    fg::log::Info("UserDataService 开始加载闯关奖励配置");
    if (context && context->assets) {
        context->assets->LoadText("LevelRewardConfig", [this](const std::string& text) {
            fg::log::Info("UserDataService 闯关奖励配置加载完毕");
            if (auto table = ParseLevelRewardConfigs(text))
                for (const LevelRewardConfig& row : table->configs) levelRewardDIC.emplace(row.Level, row);
            // Set whether or not the text parsed: it says that loading has ended, not that there
            // are rows. Without rows the reward getters return 0.
            asyncLoadDone = true;
        });
    }
}

// Ends with a usable record in every case: the stored one, or a first-start one when the read
// failed, nothing was stored, or the text made no sense. None of these paths writes to kStoreKey.
void UserDataService::LoadRecord() {
    fg::KeyValueStore* store = context ? context->store : nullptr;
    fg::StoreRead read = store ? store->Read(kStoreKey) : fg::StoreRead{};
    if (read.status == fg::ReadStatus::Failed) {
        // The record may still be on disk; the store refuses to write over it from now on.
        fg::log::Error(
            "UserDataService: the stored record under \"{}\" could not be read; playing with a first-start "
            "record that will not be saved",
            kStoreKey);
        // For memory only: CanSave asks the store about the failed read and blocks later saves of
        // this key.
        userData = UserData::FirstStart(fg::NowLocalText());
        return;
    }
    // Nothing stored is the normal case for a new player, so it is not logged.
    if (!read.Found()) {
        userData = UserData::FirstStart(fg::NowLocalText());
        return;
    }
    const std::string* text = &read.value;
    if (auto parsed = UserData::FromText(*text)) {
        userData = std::move(*parsed);
        // createTime is empty when the member was missing or was cleared for being too long, and
        // then gets the current time.
        if (userData.createTime.size() <= 1) userData.createTime = fg::NowLocalText();
        // No guide screen is open at start: a quit mid-guide stored true.
        userData.isGuideing = false;
        return;
    }
    // Unreadable: keep the text aside so nothing stored is lost, and start afresh.
    std::string backupKey = std::string(kUnreadableKey) + "." + fg::NowLocalText();
    // Has to happen before the next save, which replaces the text under kStoreKey. The time in the
    // key keeps a later unreadable record from overwriting this copy.
    bool kept = store->Set(backupKey, *text);
    fg::log::Error(
        "UserDataService: the stored record under \"{}\" cannot be read; {} and a first-start "
        "record is used",
        kStoreKey, kept ? "it is kept under \"" + backupKey + "\"" : "keeping a copy failed");
    userData = UserData::FirstStart(fg::NowLocalText());
}

// Needs the record from Init, because the first-run flag decides between saving a new record and
// patching an existing one.
void UserDataService::OnStart() {
    // Clearing the flag and saving at once means the next start takes the other branch even if
    // nothing else is saved.
    if (userData.isNewUserOnAddItem) {
        userData.isNewUserOnAddItem = false;
        SaveUserData();
    } else {
        // Being past level 1 counts as having finished the guide, whatever the stored flags say.
        // This changes memory only and reaches the store with the next save.
        if (userData.level > 1) {
            userData.guideComplete = true;
            userData.guideStep = 6;
            userData.levelModeGuideComplete = true;
        }
        if (userData.turntableStep.empty()) userData.turntableStep.assign(8, 0);
    }

    if (!context) return;
    fg::Input* input = context->input;
    if (!input) return;
    // With no settings object the developer key is on; otherwise the setting decides.
    bool developerKeys = !context->settings || context->settings->GetBool("developer_keys");
    if (developerKeys && context->scheduler) {
        subscriptions_.Add(context->scheduler->EveryUpdate().Subscribe([this, input] {
            if (!input->GetKeyDown("p")) return;
            SaveUserData();
            fg::log::Info("手动保存数据");
        }));
    }
    if (context->scheduler && context->store) {
        // A write that failed (a full disk) is tried again every few seconds, paused or not, until it lands.
        fg::KeyValueStore* store = context->store;
        // The callback holds the plain store pointer, so the store must outlive this subscription.
        subscriptions_.Add(
            context->scheduler->Interval(kRetrySeconds, true).Subscribe([store](const int64_t&) {
                if (store->WritesFailing()) store->RetryPending();
            }));
    }
    // Saves on entering pause, not on leaving it. Together with the quit handler this stores the
    // changes that methods such as AddItem and AddOnSubGold leave in memory.
    subscriptions_.Add(input->OnPause().Subscribe([this](const bool& paused) {
        if (paused) SaveUserData();
    }));
    subscriptions_.Add(input->OnQuit().Subscribe([this] { SaveUserData(); }));
}

// ReadFailed matters as much as ReadOnly: after a failed read the good record may still be on
// disk, and a save would replace it with the first-start one.
bool UserDataService::CanSave() const {
    fg::KeyValueStore* store = context ? context->store : nullptr;
    return store && !store->ReadOnly() && !store->ReadFailed(kStoreKey);
}

// For a caller that does the writing itself; it gets nothing in the same cases in which
// SaveUserData refuses.
std::optional<std::string> UserDataService::RecordTextToSave() const {
    if (!CanSave()) return std::nullopt;
    return userData.ToText();
}

// Returns no result, so a caller cannot tell a refused or failed save from a good one.
void UserDataService::SaveUserData() {
    if (!context || !context->store) return;
    // A refused write is logged once by the store.
    if (!CanSave()) return;
    if (!context->store->Set(kStoreKey, userData.ToText()))
        fg::log::Error("UserDataService: the record could not be saved");
}

// Inventory.

std::vector<ItemData>& UserDataService::CurrentModeItemData() {
    // Returns a reference, so edits go straight into the record. Without the link the level
    // inventory is used.
    bool sandBox = links.isSandBox && links.isSandBox();
    return sandBox ? userData.sandBoxItemDatas : userData.itemDatas;
}

// False means the id has no config, or a count below 1 for an item that does not stack. Items that
// find no slot are dropped at the hero and still count as added, so true does not mean they are in
// the inventory. Nothing is saved here.
bool UserDataService::AddItem(int itemID, int count) {
    const ItemConfig* config = links.getItemConfig ? links.getItemConfig(itemID) : nullptr;
    if (!config) return false;
    auto& slots = CurrentModeItemData();
    // Drops the items one by one but sends the full-backpack notice once per call.
    auto drop = [this, itemID](int n) {
        for (int i = 0; i < n; ++i)
            if (links.dropAtHero) links.dropAtHero(itemID);
        if (n > 0) NotifyBackpackFull(itemID);
    };
    auto firstEmpty = [&slots] {
        return std::find_if(slots.begin(), slots.end(), [](const ItemData& d) { return !d.HasData(); });
    };
    // A stack grows in its existing slot first and takes an empty one only if there is none. When
    // neither exists the whole count is dropped, and NotifyItems is skipped because no slot
    // changed.
    if (config->Stacked == 1) {
        auto held =
            std::find_if(slots.begin(), slots.end(), [itemID](const ItemData& d) { return d.id == itemID; });
        if (held != slots.end()) {
            held->count = fg::AddSaturated(held->count, count);
        } else if (auto empty = firstEmpty(); empty != slots.end()) {
            *empty = ItemData{itemID, count};
        } else {
            drop(count);
            return true;
        }
        NotifyItems();
        return true;
    }
    // Each unit takes its own slot with count 1, so the first empty slot is searched again on each
    // pass. Adding 3 with 2 empty slots fills both, drops one item and notifies about the items
    // once at the end.
    for (int i = 0; i < count; ++i) {
        if (auto empty = firstEmpty(); empty != slots.end())
            *empty = ItemData{itemID, 1};
        else
            drop(1);
    }
    NotifyItems();
    return count >= 1;
}

// Follows the slot rules of AddItem without changing anything. For an item that does not stack,
// true promises room for one unit only.
bool UserDataService::HasRoomFor(int itemID) {
    const ItemConfig* config = links.getItemConfig ? links.getItemConfig(itemID) : nullptr;
    if (!config) return false;
    const auto& slots = CurrentModeItemData();
    return std::any_of(slots.begin(), slots.end(), [&](const ItemData& d) {
        return !d.HasData() || (config->Stacked == 1 && d.id == itemID);
    });
}

// Touches only the first slot holding the id. Taking 3 from a stack of 5 leaves 2; taking 5 or
// more empties the slot.
void UserDataService::SubItem(int itemID, int count) {
    auto& slots = CurrentModeItemData();
    auto it =
        std::find_if(slots.begin(), slots.end(), [itemID](const ItemData& d) { return d.id == itemID; });
    if (it == slots.end()) return;
    it->count -= count;
    // The id has to be reset along with the count, since HasData looks only at the id and would
    // still report an item.
    if (it->count <= 0) it->SetDataEmpty();
    NotifyItems();
}

// Empties the first slot with this id whatever its count, so it is not a shorthand for removing
// one.
void UserDataService::SubItem(int itemID) {
    auto& slots = CurrentModeItemData();
    auto it =
        std::find_if(slots.begin(), slots.end(), [itemID](const ItemData& d) { return d.id == itemID; });
    if (it == slots.end()) return;
    it->SetDataEmpty();
    NotifyItems();
}

// Swaps the two slots, so moving an item onto an empty slot and exchanging two items are the same
// operation. Unlike AddItem and SubItem it sends no item notice.
void UserDataService::ReplaceItemData(int xIndex, int yIndex) {
    auto& slots = CurrentModeItemData();
    int n = static_cast<int>(slots.size());
    if (xIndex < 0 || yIndex < 0 || xIndex >= n || yIndex >= n) {
        fg::log::Error("UserDataService: ReplaceItemData({}, {}) outside the {} slots", xIndex, yIndex, n);
        return;
    }
    std::swap(slots[xIndex], slots[yIndex]);
}

// Takes the mode from its argument, not from the current game. The slots are emptied but stay in
// the list, as slot code expects a fixed number of them.
void UserDataService::ClearItemData(bool isSandbox) {
    for (ItemData& d : isSandbox ? userData.sandBoxItemDatas : userData.itemDatas) d.SetDataEmpty();
}

void UserDataService::SetCurrentSelectItemID(int id) {
    userData.curSelectItemID = std::clamp(id, 0, 6);
}

// Gives a copy, so changing it does not change the inventory. An index outside the slots reads as
// an empty item.
ItemData UserDataService::GetCurrentSelectItemData() {
    auto& slots = CurrentModeItemData();
    int i = userData.curSelectItemID;
    return i >= 0 && i < static_cast<int>(slots.size()) ? slots[i] : ItemData{};
}

// Gold.

void UserDataService::AddOnSubGold(int value) {
    // Spending more than is held is refused without a notice: with 50 gold, -80 changes nothing
    // and -50 leaves 0. The value is widened before the minus sign because negating the lowest int
    // would overflow.
    if (value < 0 && userData.gold < -static_cast<long long>(value)) return;
    userData.gold = std::max(0, fg::AddSaturated(userData.gold, value));
    goldChangeSubject.OnNext(userData.gold);
}

// Level and rewards.

const LevelRewardConfig* UserDataService::Row(int level) const {
    // Null means there is no row, which is also the case until the table has loaded. The pointer
    // leads into levelRewardDIC, so it must not be kept across another Init.
    auto it = levelRewardDIC.find(level);
    return it == levelRewardDIC.end() ? nullptr : &it->second;
}

// A level without a row gives 0 here and in the next two getters, the same as a row that holds 0.
int UserDataService::GetLevelReward(int level) const {
    const auto* r = Row(level);
    return r ? r->RewardCount : 0;
}
int UserDataService::GetLevelRandomBlockCount(int level) const {
    const auto* r = Row(level);
    return r ? r->RandomBlockCount : 0;
}
int UserDataService::GetLevelMonsterCount(int level) const {
    const auto* r = Row(level);
    return r ? r->MonsterCount : 0;
}

// Splits text such as "5_2,7_1" into the pairs {5,2} and {7,1}. It is all or nothing: one
// malformed piece discards the pairs already read.
std::optional<std::vector<LevelTreasure>> UserDataService::GetLevelTreasure(int level) const {
    const auto* r = Row(level);
    if (!r) return std::nullopt;
    std::vector<LevelTreasure> out;
    const std::string& text = r->Treasure;
    size_t start = 0;
    // The <= lets a last empty piece through, so that "5_2," is rejected as malformed and not read
    // as one pair.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string piece =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        size_t under = piece.find('_');
        // The throw sends a missing '_' down the same path as the exceptions std::stoi raises for
        // text without a number or a number too large for int.
        try {
            if (under == std::string::npos) throw std::invalid_argument("no '_'");
            out.push_back(
                LevelTreasure{std::stoi(piece.substr(0, under)), std::stoi(piece.substr(under + 1))});
        } catch (const std::exception&) {
            fg::log::Error("LevelRewardConfig: level {} has a malformed Treasure \"{}\"", level, text);
            return std::nullopt;
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

// Pays for the level stored right now, so it has to run before the level moves on.
void UserDataService::GetCurrentLevelReward(bool isDouble) {
    int reward = GetLevelReward(userData.level);
    AddOnSubGold(isDouble ? fg::MulSaturated(reward, 2) : reward);
}

// `level` is a step, not a target. Reward and events come first because they concern the level
// just finished; a step above 1 still pays once. The result stays within 1 to 21: 20 plus 1 gives
// 21, and a further step leaves it there. The save at the end also stores the gold just paid.
void UserDataService::AddOnSubLevel(int level, bool isDouble) {
    if (level > 0) {
        GetCurrentLevelReward(isDouble);
        if (links.gaEvent) links.gaEvent("LevelCompente_" + GAIntString(userData.level));
        if (links.fireLevelEvent) links.fireLevelEvent();
    }
    userData.level = std::clamp(fg::AddSaturated(userData.level, level), 1, UserData::kLevelsDone);
    SaveUserData();
}

bool UserDataService::GetLevelTreasureState(int level) const {
    const auto& v = userData.levelTreasureState;
    return std::find(v.begin(), v.end(), level) != v.end();
}

// Skins and recipes.

bool UserDataService::SkinIsNone() const {
    // Looks at body and head skins only. One entry in a list is the starting skin, so neither list
    // may hold more than that.
    return userData.hasSkins.size() <= 1 && userData.hasHeadSkins.size() < 2;
}

int UserDataService::GetSelectSkinID(SkinType type) const {
    switch (type) {
        case SkinType::Head:
            return userData.currentHeadSkin;
        case SkinType::Weapon:
            return userData.currentWeaponSkin;
        default:
            return userData.currentSkin;
    }
}

// Null for a value outside the three types, which the callers test before searching.
std::vector<int>* UserDataService::OwnedList(SkinType type) {
    switch (type) {
        case SkinType::Body:
            return &userData.hasSkins;
        case SkinType::Head:
            return &userData.hasHeadSkins;
        case SkinType::Weapon:
            return &userData.hasWeaponSkins;
    }
    return nullptr;
}

// A skin that is not owned is ignored, which keeps the rule OwnedChoice enforces at load: the
// selected skin is in the owned list. The save happens either way.
void UserDataService::SetSelectSkinID(SkinType type, int value) {
    std::vector<int>* owned = OwnedList(type);
    if (owned && std::find(owned->begin(), owned->end(), value) != owned->end()) {
        if (type == SkinType::Body) userData.currentSkin = value;
        if (type == SkinType::Head) userData.currentHeadSkin = value;
        if (type == SkinType::Weapon) userData.currentWeaponSkin = value;
    }
    SaveUserData();
}

// Adds the skin once and does not select it.
void UserDataService::UnlockSkin(SkinType type, int value) {
    std::vector<int>* owned = OwnedList(type);
    if (owned && std::find(owned->begin(), owned->end(), value) == owned->end()) owned->push_back(value);
    SaveUserData();
}

// OwnedList is not const, so the choice is repeated here. Unlike there, an unknown type falls back
// to the body skins.
bool UserDataService::HasSkin(SkinType type, int skinID) const {
    const std::vector<int>& v = type == SkinType::Weapon ? userData.hasWeaponSkins
                                : type == SkinType::Head ? userData.hasHeadSkins
                                                         : userData.hasSkins;
    return std::find(v.begin(), v.end(), skinID) != v.end();
}

// Adds the block once; it is not saved until something else saves the record.
void UserDataService::UnlockBlock(int blockID) {
    auto& v = userData.UnlockBlocks;
    if (std::find(v.begin(), v.end(), blockID) == v.end()) v.push_back(blockID);
}

// Gifts, tutorial, prize wheel. Indexes outside the lists log and change nothing.

namespace {
// Callers test this before indexing, since operator[] on a vector does no check of its own. `what`
// only names the list in the log.
template <typename V>
bool InRange(const V& v, int i, const char* what) {
    if (i >= 0 && i < static_cast<int>(v.size())) return true;
    fg::log::Error("UserDataService: {} index {} outside 0..{}", what, i, static_cast<int>(v.size()) - 1);
    return false;
}
}  // namespace

int UserDataService::GetGiftWatchADSCount(int giftType) const {
    return InRange(userData.giftWatchADSCounts, giftType, "gift") ? userData.giftWatchADSCounts[giftType] : 0;
}
// Returns the new count, or 0 for a bad index. A negative value lowers the count, but not below 0.
int UserDataService::AddGiftWatchADSCount(int giftType, int value) {
    if (!InRange(userData.giftWatchADSCounts, giftType, "gift")) return 0;
    return userData.giftWatchADSCounts[giftType] =
               std::max(0, fg::AddSaturated(userData.giftWatchADSCounts[giftType], value));
}
void UserDataService::ReSetGiftWatchADSCount(int giftType) {
    if (InRange(userData.giftWatchADSCounts, giftType, "gift")) userData.giftWatchADSCounts[giftType] = 0;
    SaveUserData();
}
void UserDataService::ReSetGiftWatchADSCount() {
    std::fill(userData.giftWatchADSCounts.begin(), userData.giftWatchADSCounts.end(), 0);
    SaveUserData();
}
// A bad index reads as false, the same as a stored false.
bool UserDataService::GetGiftState(int giftType) const {
    return InRange(userData.giftStates, giftType, "gift") && userData.giftStates[giftType];
}
// Hands back the argument even when the index was rejected, so the result does not show whether
// anything was stored.
bool UserDataService::SetGiftState(int giftType, bool value) {
    if (InRange(userData.giftStates, giftType, "gift")) userData.giftStates[giftType] = value;
    return value;
}
void UserDataService::ReSetGiftState() {
    std::fill(userData.giftStates.begin(), userData.giftStates.end(), true);
    SaveUserData();
}

// Any step above 1 marks the guide as complete; going back to 1 does not clear that mark.
void UserDataService::SetGuideStep(int value) {
    userData.guideStep = value;
    if (value > 1) userData.guideComplete = true;
}

// Acts only on an unfinished guide. Past level 1 it is closed and saved; on level 1 it starts over
// from step 1, in memory only.
void UserDataService::CheckOnReSetGuideStep() {
    if (userData.guideComplete) return;
    if (userData.level > 1) {
        userData.guideStep = 11;
        userData.guideComplete = true;
        SaveUserData();
    } else {
        userData.guideStep = 1;
    }
}

int UserDataService::GetTurntableStep(int id) const {
    return InRange(userData.turntableStep, id, "prize wheel") ? userData.turntableStep[id] : 0;
}
// Stays at the highest int instead of wrapping to a negative step, which the next load would reset
// to 0.
void UserDataService::AddTurntableStep(int id) {
    if (InRange(userData.turntableStep, id, "prize wheel"))
        userData.turntableStep[id] = fg::AddSaturated(userData.turntableStep[id], 1);
}

}  // namespace ferngrit
