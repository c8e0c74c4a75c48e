#pragma once
// Numbers read from JSON written outside the program (saves, tables, replies) without undefined or
// silently wrapped conversions: an integer beyond int, or a number beyond float, is no value.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace fg {

// An integer member within int's range.
inline std::optional<int> JsonInt(const nlohmann::json& j) {
    if (j.is_number_unsigned()) {
        uint64_t v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(v);
    }
    if (j.is_number_integer()) {
        int64_t v = j.get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(v);
    }
    return std::nullopt;
}

// Any number whose whole part fits an int (a float is cut toward zero).
inline std::optional<int> JsonIntLenient(const nlohmann::json& j) {
    if (j.is_number_integer()) return JsonInt(j);
    if (!j.is_number_float()) return std::nullopt;
    double d = std::trunc(j.get<double>());
    if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(d);
}

// A number within float's range.
inline std::optional<float> JsonFloat(const nlohmann::json& j) {
    if (!j.is_number()) return std::nullopt;
    double d = j.get<double>();
    if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(d);
}

}  // namespace fg
