/*
 * Converts pool kinds to their names and back through one table, so both directions agree on the
 * spelling.
 */
#include "game/shell/ePoolType.h"

namespace ferngrit {

namespace {
// The position is the enum value: "Enemey_0" at index 7 is kind 7. A missing entry would leave a
// null pointer that the name search then compares against.
constexpr const char* kNames[kPoolTypeCount] = {
    "BaseBlock",     "BaseItem",    "Block_Random", "Block_Workbench", "Block_Bed",
    "Block_TNT",     "Block_Climb", "Enemey_0",     "Enemey_1",        "Enemey_2",
    "Neutral_Sheep", "Block_Harm",  "Block_Tips",   "Neutral_Chicken"};
}

const char* PoolTypeName(ePoolType type) {
    int i = static_cast<int>(type);
    return i >= 0 && i < kPoolTypeCount ? kNames[i] : "";
}

// The match is exact, including case.
std::optional<ePoolType> PoolTypeFromName(std::string_view name) {
    for (int i = 0; i < kPoolTypeCount; ++i)
        if (name == kNames[i]) return static_cast<ePoolType>(i);
    return std::nullopt;
}

}  // namespace ferngrit
