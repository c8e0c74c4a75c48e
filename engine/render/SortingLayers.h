#pragma once
// The named sorting layers in drawing order: a renderer on a later layer is drawn over one on an earlier
// layer. The game may replace the table once at start.
#include <string>
#include <string_view>
#include <vector>

namespace fg {

class SortingLayers {
  public:
    // Background, Default, Block, Item, Creature, Player, Effect, Foreground, UI.
    static const std::vector<std::string>& DefaultTable();
    // Replaces the table (names in drawing order). An empty list restores the default table.
    static void SetTable(std::vector<std::string> names);
    static const std::vector<std::string>& Table();
    // The layer's place in the table, or -1 for an unknown name.
    static int IndexOf(std::string_view name);
    // Grows on every SetTable, so renderers know to look their layer up again.
    static unsigned Version();
};

}  // namespace fg
