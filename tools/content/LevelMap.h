#pragma once
// The level map text format (see assets/maps/README.md): a few header lines, then rows of characters whose
// meaning the legend file gives. The cell marked '@' is the hero's start, world (0, 0); x grows to the right,
// y upwards, one character per unit.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ferngrit::content {

enum class CellKind { Empty, Start, Flag, Block, Item, Creature, Sign };

struct LegendEntry {
    CellKind kind = CellKind::Empty;
    int item = -1;     // Block, Item, Sign: the item id
    std::string pool;  // Creature: the pool kind name ("Enemey_0", "Neutral_Sheep", ...)
    std::string name;  // what the character stands for, for people
};

struct Legend {
    std::map<char, LegendEntry> cells;
    const LegendEntry* Find(char c) const;
};

// Reads assets/maps/legend.json; errors are appended to `errors`.
std::optional<Legend> ParseLegend(const std::string& text, std::vector<std::string>& errors);

struct MapMarker {
    int index = 0;  // Mask_<index>
    int x = 0, y = 0;
};

struct MapSign {
    int x = 0, y = 0;
    std::string text;
};

class LevelMap {
  public:
    std::string name;   // "Map_3"
    std::string title;  // one line for people
    std::vector<MapMarker> masks;
    std::vector<MapSign> signs;

    // The character at a world cell; '.' outside the rows.
    char At(int x, int y) const;
    int MinX() const { return -originCol_; }
    int MaxX() const { return width_ - 1 - originCol_; }
    int MinY() const { return originRow_ - (int(rows_.size()) - 1); }
    int MaxY() const { return originRow_; }
    const std::vector<std::string>& Rows() const { return rows_; }

    // Parses the text; every problem (unknown characters, no or two '@', bad header lines) is appended to
    // `errors` as "<name>: line N: ...". Gives nothing when the grid cannot be placed at all.
    static std::optional<LevelMap> Parse(const std::string& name, const std::string& text,
                                         const Legend& legend, std::vector<std::string>& errors);

  private:
    std::vector<std::string> rows_;  // top row first, all padded to width_
    int width_ = 0;
    int originCol_ = 0, originRow_ = 0;  // where '@' is, as column and row from the top
};

}  // namespace ferngrit::content
