/*
 * Holds one process-wide table of layer names, where a name's position is its index. Replacing the
 * table raises a version number, by which a holder of an index can tell that it must look the name
 * up again.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace fg {
namespace {

struct State {
    std::vector<std::string> names = SortingLayers::DefaultTable();
    unsigned version = 1;
};

// Built on first call, so use during static initialisation works too.
State& Get() {
    static State state;
    return state;
}

}  // namespace

const std::vector<std::string>& SortingLayers::DefaultTable() {
    static const std::vector<std::string> table{"Background", "Default", "Block",      "Item", "Creature",
                                                "Player",     "Effect",  "Foreground", "UI"};
    return table;
}

void SortingLayers::SetTable(std::vector<std::string> names) {
    // An empty list restores the defaults.
    if (names.empty()) names = DefaultTable();
    Get().names = std::move(names);
    ++Get().version;
}

const std::vector<std::string>& SortingLayers::Table() {
    return Get().names;
}

int SortingLayers::IndexOf(std::string_view name) {
    const auto& names = Get().names;
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

unsigned SortingLayers::Version() {
    return Get().version;
}

}  // namespace fg
