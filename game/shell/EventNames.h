#pragma once
// Analytics event names carry numbers written with at least three digits ("LevelEnter_007").
#include <string>

namespace ferngrit {

inline std::string GAIntString(int value) {
    if (value < 10) return "00" + std::to_string(value);
    if (value < 100) return "0" + std::to_string(value);
    return std::to_string(value);
}

}  // namespace ferngrit
