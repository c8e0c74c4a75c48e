#pragma once
// Turns a level map's text (assets/maps/README.md) into the scene subtree of the level: one child per
// block at its cell, dropped items, creatures, sign blocks with their text, the goal flag, and the tutorial
// markers "Mask_k". The '@' cell is world (0, 0).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace fg {
class GameObject;
}

namespace ferngrit {

struct MapLegendCell {
    std::string kind;  // empty, start, flag, block, sign, item, creature
    int item = -1;
    std::string pool;     // creatures: the pool kind
    std::string content;  // mystery blocks: the template of what bursts out (the block's own when empty)
};

struct MapLegend {
    std::map<char, MapLegendCell> cells;
    // Reads legend.json; bad text logs and gives nothing.
    static std::optional<MapLegend> Parse(const std::string& text);
};

// The pool kind of a block item: the block lookup's table.
const char* BlockPoolKind(int itemID);

// The prototype object for a pool kind ("BaseBlock", "Enemey_0", "Flag" ...), or null.
using MapTemplateLookup = std::function<const fg::GameObject*(const std::string& kind)>;

// The map as a detached object tree named `name`. Cells whose template is missing log one line each kind
// and are left out; unknown characters log and are left out.
std::unique_ptr<fg::GameObject> BuildLevelMap(const std::string& name, const std::string& text,
                                              const MapLegend& legend, const MapTemplateLookup& templates);

}  // namespace ferngrit
