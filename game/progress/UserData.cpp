/*
 * Turns the player record into JSON text and back. Reading goes from FromText through FromJson to
 * one Read overload per field type, each of which overwrites a default value only when the member
 * is present and well typed. ClampToMeaning then runs once over the filled record and pulls odd
 * values into range, logging what it changes. A bad member therefore costs only its own value, and
 * FromText gives up only on text that is not a JSON object. ToJson writes the same member names
 * that FromJson looks up, so the two must be changed together.
 */
#include "game/progress/UserData.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/JsonNumbers.h"
#include "engine/core/JsonParse.h"
#include "engine/platform/Log.h"

namespace ferngrit {

namespace {

using nlohmann::json;

// Only logs. The Read overloads keep the default by returning without touching `out`.
void BadMember(const char* name) {
    fg::log::Error("UserDatas: member '{}' has the wrong type; first-start value kept", name);
}

// A missing member is passed over silently, so a stored record that lacks a field still loads;
// only a wrong type is logged.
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
// Builds the list aside and moves it in at the end, so one bad element rejects the list as a
// whole: [3,"x"] leaves `out` as it was instead of half filled.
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
// A wrong-typed id or count does not reject the list: the nested Read logs it and the ItemData
// default stays. {"id":"x","count":5} becomes id -1 with count 5, a pair CleanSlots empties later.
// An element that is not an object does reject the list.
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

// Only logs; the caller makes the change itself.
void Clamped(const char* name, const std::string& what) {
    fg::log::Error("UserDatas: member '{}' {}; clamped", name, what);
}

// Logs before assigning, so that the message shows the stored value and not the corrected one.
void AtLeast(int& v, int low, const char* name) {
    if (v >= low) return;
    Clamped(name, fmt::format("is {}, below {}", v, low));
    v = low;
}

// Both ends are allowed. With 1 to 21, a level of 30 becomes 21 and a level of 0 becomes 1. `low`
// must not exceed `high`, or std::clamp is undefined.
void Within(int& v, int low, int high, const char* name) {
    if (v >= low && v <= high) return;
    Clamped(name, fmt::format("is {}, outside {}-{}", v, low, high));
    v = std::clamp(v, low, high);
}

// At most `most` entries, in stored order, each once when `unique`; `keep` says which values mean something.
template <typename Keep>
void CleanList(std::vector<int>& v, const char* name, size_t most, Keep keep, bool unique = true) {
    // The tests run left to right, so a value counts as seen only if there was room for it and
    // `keep` accepted it. With x >= 0 and `unique`, {0,2,-1,2} becomes {0,2}.
    std::vector<int> out;
    std::set<int> seen;
    for (int x : v)
        if (out.size() < most && keep(x) && (seen.insert(x).second || !unique)) out.push_back(x);
    // `out` holds a subsequence of `v`, so equal sizes mean nothing was dropped and there is
    // nothing to log.
    if (out.size() == v.size()) return;
    Clamped(name, fmt::format("held {} entries, {} of them usable", v.size(), out.size()));
    v = std::move(out);
}

// Leaves exactly kInventorySlots slots, each either the empty pair or an item with a count of at
// least 1.
void CleanSlots(std::vector<ItemData>& slots, const char* name) {
    size_t fixed = 0;
    if (slots.size() != static_cast<size_t>(kInventorySlots)) {
        // Slot code indexes exactly 21 slots; a short list gets empty slots at its end.
        if (slots.size() > static_cast<size_t>(kInventorySlots))
            Clamped(name, fmt::format("has {} slots, not {}", slots.size(), kInventorySlots));
        slots.resize(kInventorySlots);
    }
    // Two forms pass: id -1 with count 0, and id 0 or more with count 1 or more. {5,0} and {-1,3}
    // are both emptied. They are counted here and reported in one line after the loop.
    for (ItemData& d : slots) {
        if (d.id == -1 && d.count == 0) continue;
        if (d.id >= 0 && d.count >= 1) continue;
        d.SetDataEmpty();
        ++fixed;
    }
    if (fixed) Clamped(name, fmt::format("has {} slots with a negative id or a count below 1", fixed));
}

// The selected skin must be one the player owns; the first-start skin 0 is always owned.
void OwnedChoice(int& current, std::vector<int>& owned, const char* listName, const char* name) {
    // Cleaning comes first, so a list that loses all its entries still ends up as {0} through the
    // next line. With {0,3} owned, a selected 7 falls back to 0.
    CleanList(owned, listName, UserData::kMaxListLength, [](int x) { return x >= 0; });
    if (std::find(owned.begin(), owned.end(), 0) == owned.end()) owned.insert(owned.begin(), 0);
    if (std::find(owned.begin(), owned.end(), current) != owned.end()) return;
    Clamped(name, fmt::format("is {}, a skin not owned", current));
    current = 0;
}

// Works in place and expects all members to have been read, because the skin checks compare two
// fields with each other.
void ClampToMeaning(UserData& u) {
    if (u.createTime.size() > UserData::kMaxTextLength) {
        // Never logged itself: it may be megabytes long.
        Clamped("createTime", fmt::format("is {} bytes long", u.createTime.size()));
        u.createTime.clear();
    }
    AtLeast(u.saveDay, 0, "saveDay");
    AtLeast(u.loginDay, 0, "loginDay");
    AtLeast(u.intersitialShowCount, 0, "intersitialShowCount");
    AtLeast(u.rewardVideoShowCount, 0, "rewardVideoShowCount");
    OwnedChoice(u.currentSkin, u.hasSkins, "hasSkins", "currentSkin");
    OwnedChoice(u.currentHeadSkin, u.hasHeadSkins, "hasHeadSkins", "currentHeadSkin");
    OwnedChoice(u.currentWeaponSkin, u.hasWeaponSkins, "hasWeaponSkins", "currentWeaponSkin");
    CleanList(u.UnlockBlocks, "UnlockBlocks", UserData::kMaxListLength, [](int x) { return x >= 0; });
    AtLeast(u.gold, 0, "gold");
    // Written as a negated range so that NaN, which fails both comparisons, is replaced too. The
    // replacement comes from a fresh UserData, which keeps the 20 in one place.
    if (!(u.levelHP > 0.0f && u.levelHP <= 1.0e6f)) {
        Clamped("levelHP", fmt::format("is {}, not a hit point count", u.levelHP));
        u.levelHP = UserData{}.levelHP;
    }
    // kLevelsDone, 21, is a legal stored level: it means the last one was won.
    Within(u.level, 1, UserData::kLevelsDone, "level");
    AtLeast(u.eventLevel, 0, "eventLevel");
    // An index into the inventory slots, limited to the first seven; SetCurrentSelectItemID
    // applies the same range.
    Within(u.curSelectItemID, 0, 6, "curSelectItemID");
    CleanSlots(u.itemDatas, "itemDatas");
    CleanSlots(u.sandBoxItemDatas, "sandBoxItemDatas");
    // A short list is padded without a log line. After this there are at least two counts, so the
    // test below only looks for extra or negative ones: {3,-1,4} becomes {3,0}.
    if (u.giftWatchADSCounts.size() < 2) u.giftWatchADSCounts.resize(2, 0);
    if (u.giftWatchADSCounts.size() > 2 ||
        std::any_of(u.giftWatchADSCounts.begin(), u.giftWatchADSCounts.end(), [](int n) { return n < 0; })) {
        Clamped("giftWatchADSCounts",
                fmt::format("has {} entries or negative ones; two counts of 0 or more kept",
                            u.giftWatchADSCounts.size()));
        u.giftWatchADSCounts.resize(2);
        for (int& n : u.giftWatchADSCounts) n = std::max(n, 0);
    }
    // Padding with true matches the first-start value.
    if (u.giftStates.size() < 2) u.giftStates.resize(2, true);
    if (u.giftStates.size() > 2) {
        Clamped("giftStates", fmt::format("has {} entries, not 2", u.giftStates.size()));
        u.giftStates.resize(2);
    }
    // Only the upper length is enforced. A shorter list stays as stored, so its size need not be
    // the default 8.
    if (u.turntableStep.size() > UserData::kMaxListLength) {
        Clamped("turntableStep", fmt::format("has {} entries", u.turntableStep.size()));
        u.turntableStep.resize(UserData::kMaxListLength);
    }
    if (std::any_of(u.turntableStep.begin(), u.turntableStep.end(), [](int n) { return n < 0; })) {
        Clamped("turntableStep", "has negative steps");
        for (int& n : u.turntableStep) n = std::max(n, 0);
    }
    // Passing false for `unique` lets a level appear more than once. Level 21 is dropped, since it
    // marks the end of the game and is not a level to play.
    CleanList(
        u.levelTreasureState, "levelTreasureState", UserData::kMaxListLength,
        [](int x) { return x >= 1 && x <= UserData::kLevels; }, false);
}

// Empty slots are written too, as id -1 and count 0, because an item's place in the inventory is
// its index in this array.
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

// dump() without arguments gives one line without spaces. It throws on text that is not valid
// UTF-8, and createTime is the one string in the record.
std::string UserData::ToText() const {
    return ToJson().dump();
}

// ordered_json keeps insertion order, where plain json would sort the names. The spellings belong
// to the stored format: renaming a member here and in FromJson makes existing records fall back to
// the default for it.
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

// The order of the reads does not matter, since each one touches a single field. Anything that is
// not an object has no members to find and yields a first-start record.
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
    // Has to follow the last Read, or later members would enter the record unchecked.
    ClampToMeaning(u);
    return u;
}

std::optional<UserData> UserData::FromText(const std::string& text) {
    json j = fg::ParseJson(text, "UserDatas");
    // Valid JSON such as [1,2] or null is turned down here as well, so that the caller can tell an
    // unreadable record from one with missing members.
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return FromJson(j);
}

}  // namespace ferngrit
