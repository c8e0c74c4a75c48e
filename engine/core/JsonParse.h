#pragma once
// JSON text from outside the program (saves, scripts, the policy reply, tables, templates) parsed without
// exceptions and with a bound on nesting: the library copies, compares and writes values recursively, so a
// value nested 100,000 deep would overflow the stack long after it was read. Deeper input is refused with
// one log line naming `what`, and comes back discarded like any text that is not JSON.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string_view>

#include "engine/platform/Log.h"

namespace fg {

// Far more than any file the game writes or ships (templates nest about 14 deep).
inline constexpr int kMaxJsonDepth = 128;

// The deepest nesting of arrays and objects in `text`, counted outside strings, stopping once past
// `limit`. Text that is no JSON gives some number; the parser says what is wrong with it.
inline int JsonNestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) break;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

template <typename JsonT = nlohmann::json>
JsonT ParseJson(std::string_view text, std::string_view what, int maxDepth = kMaxJsonDepth) {
    // Counted before parsing (a linear scan): the library's own parser callback would do it, but its
    // bookkeeping makes long arrays of objects quadratic.
    if (JsonNestingDepth(text, maxDepth) > maxDepth) {
        log::Error("{}: JSON nested deeper than {} levels; refused", what, maxDepth);
        return JsonT(nlohmann::detail::value_t::discarded);
    }
    return JsonT::parse(text, nullptr, false);
}

}  // namespace fg
