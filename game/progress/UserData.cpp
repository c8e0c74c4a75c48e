#include "game/progress/UserData.h"

#include "engine/core/JsonNumbers.h"
#include "engine/platform/Log.h"

namespace ferngrit {

namespace {

using nlohmann::json;

void BadMember(const char* name) {
    fg::log::Error("UserDatas: member '{}' has the wrong type; first-start value kept", name);
}

void Read(const json& j, const char* name, std::string& out) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (it->is_string())
        out = it->get<std::string>();
    else
        BadMember(name);
}
void Read(const json& j, const char* name, int& out) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (auto v = fg::JsonIntLenient(*it))
        out = *v;
    else
        BadMember(name);
}
void Read(const json& j, const char* name, float& out) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (auto v = fg::JsonFloat(*it))
        out = *v;
    else
        BadMember(name);
}
void Read(const json& j, const char* name, bool& out) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (it->is_boolean())
        out = it->get<bool>();
    else
        BadMember(name);
}
void Read(const json& j, const char* name, std::vector<int>& out) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (!it->is_array()) return BadMember(name);
    std::vector<int> v;
    for (const auto& e : *it) {
        auto n = fg::JsonIntLenient(e);
        if (!n) return BadMember(name);
        v.push_back(*n);
    }
    out = std::move(v);
}
void Read(const json& j, const char* name, std::vector<bool>& out) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (!it->is_array()) return BadMember(name);
    std::vector<bool> v;
    for (const auto& e : *it) {
        if (!e.is_boolean()) return BadMember(name);
        v.push_back(e.get<bool>());
    }
    out = std::move(v);
}
void Read(const json& j, const char* name, std::vector<ItemData>& out) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (!it->is_array()) return BadMember(name);
    std::vector<ItemData> v;
    for (const auto& e : *it) {
        if (!e.is_object()) return BadMember(name);
        ItemData d;
        Read(e, "id", d.id);
        Read(e, "count", d.count);
        v.push_back(d);
    }
    out = std::move(v);
}

nlohmann::ordered_json Slots(const std::vector<ItemData>& slots) {
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (const ItemData& d : slots) {
        nlohmann::ordered_json o;
        o["id"] = d.id;
        o["count"] = d.count;
        a.push_back(std::move(o));
    }
    return a;
}

}  // namespace

UserData UserData::FirstStart(std::string createTime) {
    UserData u;
    u.createTime = std::move(createTime);
    return u;
}

std::string UserData::ToText() const {
    return ToJson().dump();
}

nlohmann::ordered_json UserData::ToJson() const {
    nlohmann::ordered_json j;
    j["createTime"] = createTime;
    j["saveDay"] = saveDay;
    j["loginDay"] = loginDay;
    j["intersitialShowCount"] = intersitialShowCount;
    j["rewardVideoShowCount"] = rewardVideoShowCount;
    j["levelModeGuideComplete"] = levelModeGuideComplete;
    j["sandBoxGuidComplete"] = sandBoxGuidComplete;
    j["isNewUserOnAddItem"] = isNewUserOnAddItem;
    j["guideComplete"] = guideComplete;
    j["isGuideing"] = isGuideing;
    j["guideStep"] = guideStep;
    j["currentSkin"] = currentSkin;
    j["currentHeadSkin"] = currentHeadSkin;
    j["currentWeaponSkin"] = currentWeaponSkin;
    j["hasSkins"] = hasSkins;
    j["hasHeadSkins"] = hasHeadSkins;
    j["hasWeaponSkins"] = hasWeaponSkins;
    j["UnlockBlocks"] = UnlockBlocks;
    j["gold"] = gold;
    j["levelHP"] = levelHP;
    j["level"] = level;
    j["eventLevel"] = eventLevel;
    j["curSelectItemID"] = curSelectItemID;
    j["itemDatas"] = Slots(itemDatas);
    j["sandBoxItemDatas"] = Slots(sandBoxItemDatas);
    j["giftWatchADSCounts"] = giftWatchADSCounts;
    j["giftStates"] = giftStates;
    j["turntableStep"] = turntableStep;
    j["levelTreasureState"] = levelTreasureState;
    return j;
}

UserData UserData::FromJson(const json& j) {
    UserData u;
    Read(j, "createTime", u.createTime);
    Read(j, "saveDay", u.saveDay);
    Read(j, "loginDay", u.loginDay);
    Read(j, "intersitialShowCount", u.intersitialShowCount);
    Read(j, "rewardVideoShowCount", u.rewardVideoShowCount);
    Read(j, "levelModeGuideComplete", u.levelModeGuideComplete);
    Read(j, "sandBoxGuidComplete", u.sandBoxGuidComplete);
    Read(j, "isNewUserOnAddItem", u.isNewUserOnAddItem);
    Read(j, "guideComplete", u.guideComplete);
    Read(j, "isGuideing", u.isGuideing);
    Read(j, "guideStep", u.guideStep);
    Read(j, "currentSkin", u.currentSkin);
    Read(j, "currentHeadSkin", u.currentHeadSkin);
    Read(j, "currentWeaponSkin", u.currentWeaponSkin);
    Read(j, "hasSkins", u.hasSkins);
    Read(j, "hasHeadSkins", u.hasHeadSkins);
    Read(j, "hasWeaponSkins", u.hasWeaponSkins);
    Read(j, "UnlockBlocks", u.UnlockBlocks);
    Read(j, "gold", u.gold);
    Read(j, "levelHP", u.levelHP);
    Read(j, "level", u.level);
    Read(j, "eventLevel", u.eventLevel);
    Read(j, "curSelectItemID", u.curSelectItemID);
    Read(j, "itemDatas", u.itemDatas);
    Read(j, "sandBoxItemDatas", u.sandBoxItemDatas);
    Read(j, "giftWatchADSCounts", u.giftWatchADSCounts);
    Read(j, "giftStates", u.giftStates);
    Read(j, "turntableStep", u.turntableStep);
    Read(j, "levelTreasureState", u.levelTreasureState);
    // Slot code indexes 21 slots; a short stored list gets empty slots at its end.
    for (auto* slots : {&u.itemDatas, &u.sandBoxItemDatas})
        if (slots->size() < static_cast<size_t>(kInventorySlots)) slots->resize(kInventorySlots);
    if (u.giftWatchADSCounts.size() < 2) u.giftWatchADSCounts.resize(2, 0);
    if (u.giftStates.size() < 2) u.giftStates.resize(2, true);
    return u;
}

std::optional<UserData> UserData::FromText(const std::string& text) {
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return FromJson(j);
}

}  // namespace ferngrit
