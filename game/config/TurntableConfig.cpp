/*
 * Reads the prize wheel rows and, as a separate step, splits one reward string into its numbers.
 * Loading a table does not run that split, so a malformed reward shows up when the string itself
 * is parsed.
 */
#include "game/config/TurntableConfig.h"

#include <charconv>

#include "game/config/ContentTable.h"

namespace ferngrit {

std::optional<TurntableConfigArray> ParseTurntableConfigs(const std::string& text) {
    auto rows = ReadWrappedRows<TurntableConfig>(text, "TurntableConfigs",
                                                 [](const fg::FieldReader& f, TurntableConfig& r) {
                                                     f.Get("ID", r.ID);
                                                     f.Get("Rewards", r.Rewards);
                                                     f.Get("Weights", r.Weights);
                                                     f.Get("TurntablePoint", r.TurntablePoint);
                                                 });
    if (!rows) return std::nullopt;
    return TurntableConfigArray{std::move(*rows)};
}

// "1,5,0" gives kind 1, id 5, amount 0. A space after a comma fails, since from_chars skips no
// whitespace, and the kind's range is not checked.
std::optional<TurntableReward> ParseTurntableReward(const std::string& text) {
    int values[3] = {0, 0, 0};
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 3; ++i) {
        auto [next, ec] = std::from_chars(p, end, values[i]);
        if (ec != std::errc() || next == p) return std::nullopt;
        p = next;
        if (i < 2) {
            if (p == end || *p != ',') return std::nullopt;
            ++p;
        }
    }
    // Refuses leftovers such as a fourth number or a trailing comma.
    if (p != end) return std::nullopt;
    return TurntableReward{values[0], values[1], values[2]};
}

}  // namespace ferngrit
