#pragma once
// Owns the player record: loads it at Init (or builds the first-start record), repairs a returning
// player's record at OnStart, saves it under "UserDatas", and offers every operation on it.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Subscription.h"
#include "game/config/LevelRewardConfig.h"
#include "game/progress/UserData.h"
#include "game/shell/ServiceBase.h"

namespace ferngrit {

struct ItemConfig;
class GameService;
class ItemService;

enum class SkinType : int { Body = 0, Head = 1, Weapon = 2 };

struct LevelTreasure {
    int rewardID = 0;
    int rewardCount = 0;
    bool operator==(const LevelTreasure&) const = default;
};

class UserDataService : public ServiceBase {
    FG_SERVICE(UserDataService)
  public:
    static constexpr const char* kStoreKey = "UserDatas";
    static constexpr const char* kUnreadableKey = "UserDatas.unreadable";
    // How often a save that failed is tried again.
    static constexpr double kRetrySeconds = 5.0;

    void Init() override;
    void OnStart() override;

    void SaveUserData();
    // The record's stored text, or nothing when it must not be written in this run (its stored value
    // could not be read, or the store is read-only).
    std::optional<std::string> RecordTextToSave() const;
    // False when this run keeps nothing of the record: the store is read-only or the record's stored
    // value could not be read (a first-start record is shown instead, and never written over it).
    bool CanSave() const;

    // Inventory.
    std::vector<ItemData>& CurrentModeItemData();
    bool AddItem(int itemID, int count);
    // One more of the item fits: a slot holding it (stackable) or an empty slot.
    bool HasRoomFor(int itemID);
    // Tells the play screen that an item found no room (a short "backpack full" cue).
    void NotifyBackpackFull(int itemID) { backpackFullSubject.OnNext(itemID); }
    fg::Observable<int> SubOnBackpackFull() { return backpackFullSubject.AsObservable(); }
    void SubItem(int itemID, int count);
    void SubItem(int itemID);
    void SubItem(const ItemData& data) { SubItem(data.id); }
    void SubItem(const ItemData& data, int count) { SubItem(data.id, count); }
    void ReplaceItemData(int xIndex, int yIndex);
    void ClearItemData(bool isSandbox);
    int GetCurrentSelectItemID() const { return userData.curSelectItemID; }
    void SetCurrentSelectItemID(int id);
    ItemData GetCurrentSelectItemData();
    fg::Observable<bool> SubOnItemListChange() { return itemListOnChangeed.AsObservable(); }

    // Gold.
    int GetGold() const { return userData.gold; }
    void AddOnSubGold(int value);
    bool GoldCompare(int value) const { return userData.gold >= value; }
    fg::Observable<int> SubGoldChange() { return goldChangeSubject.AsObservable(); }

    // Level and rewards.
    int GetLevel() const { return userData.level; }
    void SetLevel(int value) { userData.level = value; }
    void AddOnSubLevel(int level, bool isDouble);
    int GetLevelReward(int level) const;
    int GetLevelRandomBlockCount(int level) const;
    int GetLevelMonsterCount(int level) const;
    std::optional<std::vector<LevelTreasure>> GetLevelTreasure(int level) const;
    void GetCurrentLevelReward(bool isDouble);
    bool GetLevelTreasureState(int level) const;
    void SetLevelTreasureState(int level) { userData.levelTreasureState.push_back(level); }

    // Skins and recipes.
    bool SkinIsNone() const;
    int GetSelectSkinID(SkinType type) const;
    void SetSelectSkinID(SkinType type, int value);
    void UnlockSkin(SkinType type, int value);
    bool HasSkin(SkinType type, int skinID) const;
    void UnlockBlock(int blockID);

    // Gifts, tutorial, prize wheel.
    int GetGiftWatchADSCount(int giftType) const;
    int AddGiftWatchADSCount(int giftType, int value);
    void ReSetGiftWatchADSCount(int giftType);
    void ReSetGiftWatchADSCount();
    bool GetGiftState(int giftType) const;
    bool SetGiftState(int giftType, bool value);
    void ReSetGiftState();
    void SetGuideStep(int value);
    int GetGuideStep() const { return userData.guideStep; }
    bool IsGuideComplete() const { return userData.guideComplete; }
    void CheckOnReSetGuideStep();
    int GetTurntableStep(int id) const;
    void AddTurntableStep(int id);

    UserData userData;
    std::map<int, LevelRewardConfig> levelRewardDIC;
    fg::Subject<bool> itemListOnChangeed;
    fg::Subject<int> goldChangeSubject;
    fg::Subject<int> backpackFullSubject;

    // What the operations need of other parts, filled at OnStart from the peers when not set already
    // (tests set them directly).
    struct Links {
        std::function<const ItemConfig*(int id)> getItemConfig;
        std::function<bool()> isSandBox;
        // Drops one item of the record at the hero (a BaseItem under the map root, not thrown), which the
        // hero picks up only after stepping away from it.
        std::function<void(int itemID)> dropAtHero;
        std::function<fg::Vec2()> heroPosition;
        std::function<void(const std::string&)> gaEvent;
        std::function<void()> fireLevelEvent;
    } links;

  private:
    void LoadRecord();
    const LevelRewardConfig* Row(int level) const;
    void NotifyItems() { itemListOnChangeed.OnNext(true); }
    std::vector<int>* OwnedList(SkinType type);

    fg::SubscriptionGroup subscriptions_;
};

}  // namespace ferngrit
