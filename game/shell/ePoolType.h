#pragma once
// The kinds of pooled objects. The names are stored in the sandbox save, spelled as here.
#include <optional>
#include <string>
#include <string_view>

namespace ferngrit {

enum class ePoolType : int {
    BaseBlock = 0,
    BaseItem = 1,
    Block_Random = 2,
    Block_Workbench = 3,
    Block_Bed = 4,
    Block_TNT = 5,
    Block_Climb = 6,
    Enemey_0 = 7,
    Enemey_1 = 8,
    Enemey_2 = 9,
    Neutral_Sheep = 10,
    Block_Harm = 11,
    Block_Tips = 12,
    Neutral_Chicken = 13,
};

inline constexpr int kPoolTypeCount = 14;

// "Enemey_1" for Enemey_1; "" for a value outside the list.
const char* PoolTypeName(ePoolType type);
std::optional<ePoolType> PoolTypeFromName(std::string_view name);

}  // namespace ferngrit
