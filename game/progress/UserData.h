#pragma once
// The player record: 29 fields, stored in this order as compact JSON under "UserDatas".
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace ferngrit {

// One inventory slot; id -1 is empty.
struct ItemData {
    int id = -1;
    int count = 0;

    bool HasData() const { return id >= 0; }
    void SetDataEmpty() {
        id = -1;
        count = 0;
    }
    bool operator==(const ItemData&) const = default;
};

inline constexpr int kInventorySlots = 21;

struct UserData {
    // Levels 1 to 20; 21 once the last is won.
    static constexpr int kLevels = 20;
    static constexpr int kLevelsDone = kLevels + 1;
    // Longest createTime kept (the game writes "yyyy-mm-ddThh:mm:ss").
    static constexpr size_t kMaxTextLength = 64;
    // Most entries kept in a list of owned skins, unlocked blocks, wheel steps or won treasures.
    static constexpr size_t kMaxListLength = 256;

    std::string createTime;
    int saveDay = 0;
    int loginDay = 1;
    int intersitialShowCount = 0;
    int rewardVideoShowCount = 0;
    bool levelModeGuideComplete = false;
    bool sandBoxGuidComplete = false;
    bool isNewUserOnAddItem = true;
    bool guideComplete = true;
    bool isGuideing = false;
    int guideStep = 1;
    int currentSkin = 0;
    int currentHeadSkin = 0;
    int currentWeaponSkin = 0;
    std::vector<int> hasSkins{0};
    std::vector<int> hasHeadSkins{0};
    std::vector<int> hasWeaponSkins{0};
    std::vector<int> UnlockBlocks;
    int gold = 0;
    float levelHP = 20.0f;
    int level = 1;
    int eventLevel = 0;
    int curSelectItemID = 0;
    std::vector<ItemData> itemDatas = std::vector<ItemData>(kInventorySlots);
    std::vector<ItemData> sandBoxItemDatas = std::vector<ItemData>(kInventorySlots);
    std::vector<int> giftWatchADSCounts{0, 0};
    std::vector<bool> giftStates{true, true};
    std::vector<int> turntableStep = std::vector<int>(8, 0);
    std::vector<int> levelTreasureState;

    // A first-start record created at `createTime`.
    static UserData FirstStart(std::string createTime);

    // The stored form: one member per field, in field order.
    nlohmann::ordered_json ToJson() const;
    std::string ToText() const;
    // Fields from the members present (any order; unknown members ignored; a member of the wrong type
    // logs and leaves the field as it was). The rest keep their first-start values. A value outside its
    // member's meaning is brought into it with one line per member: levels 1-21, gold, counts and days
    // at least 0, HP above 0, exactly 21 slots of each inventory (an empty id, a count below 1), owned
    // lists without negatives or repeats, the selected skins owned, texts of sane length.
    static UserData FromJson(const nlohmann::json& j);
    // Nothing when the text is not a JSON object.
    static std::optional<UserData> FromText(const std::string& text);
};

}  // namespace ferngrit
