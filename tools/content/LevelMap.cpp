/*
 * Turns the legend JSON and the map text into structures that can be asked by world cell. The
 * legend has to be parsed first, because Parse looks up each grid character in it and finds the
 * start cell by its kind. Problems are appended to the caller's list and reading goes on where it
 * can, so one run shows many of them. A returned value therefore does not mean the input was free
 * of errors; the list must be checked too.
 */
#include "tools/content/LevelMap.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace ferngrit::content {
namespace {

std::optional<CellKind> KindByName(const std::string& s) {
    static const std::map<std::string, CellKind> kinds = {
        {"empty", CellKind::Empty}, {"start", CellKind::Start}, {"flag", CellKind::Flag},
        {"block", CellKind::Block}, {"item", CellKind::Item},   {"creature", CellKind::Creature},
        {"sign", CellKind::Sign}};
    auto it = kinds.find(s);
    if (it == kinds.end()) return std::nullopt;
    return it->second;
}

}  // namespace

// The pointer leads into the map itself and is valid as long as the legend and that entry exist.
const LegendEntry* Legend::Find(char c) const {
    auto it = cells.find(c);
    return it == cells.end() ? nullptr : &it->second;
}

std::optional<Legend> ParseLegend(const std::string& text, std::vector<std::string>& errors) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("cells") || !j["cells"].is_object()) {
        errors.push_back("legend: expected an object with a member \"cells\"");
        return std::nullopt;
    }
    Legend legend;
    for (const auto& [key, v] : j["cells"].items()) {
        // The size is counted in bytes, so a character outside ASCII is refused here; the grid is
        // read byte by byte as well.
        if (key.size() != 1 || !v.is_object() || !v.contains("kind") || !v["kind"].is_string()) {
            errors.push_back("legend: entry '" + key + "' must be one character with a \"kind\"");
            continue;
        }
        auto kind = KindByName(v["kind"].get<std::string>());
        if (!kind) {
            errors.push_back("legend: entry '" + key + "' has an unknown kind");
            continue;
        }
        LegendEntry e;
        e.kind = *kind;
        // A member of the wrong type is ignored and keeps its default, which the checks below then
        // report if the kind needs it.
        if (v.contains("item") && v["item"].is_number_integer()) e.item = v["item"].get<int>();
        if (v.contains("pool") && v["pool"].is_string()) e.pool = v["pool"].get<std::string>();
        if (v.contains("name") && v["name"].is_string()) e.name = v["name"].get<std::string>();
        bool needsItem = e.kind == CellKind::Block || e.kind == CellKind::Item || e.kind == CellKind::Sign;
        if (needsItem && e.item < 0) errors.push_back("legend: entry '" + key + "' needs an \"item\"");
        if (e.kind == CellKind::Creature && e.pool.empty())
            errors.push_back("legend: entry '" + key + "' needs a \"pool\"");
        // Stored even when an item or pool is missing, so maps using the character do not also
        // fail as unknown to the legend.
        legend.cells[key[0]] = e;
    }
    return legend;
}

char LevelMap::At(int x, int y) const {
    // With the start at column 3, row 5, world (0, 0) is column 3, row 5, and (-1, 2) is column 2,
    // row 3: rows count down while y counts up.
    int col = x + originCol_;
    int row = originRow_ - y;
    if (row < 0 || row >= int(rows_.size()) || col < 0 || col >= width_) return '.';
    return rows_[size_t(row)][size_t(col)];
}

std::optional<LevelMap> LevelMap::Parse(const std::string& name, const std::string& text,
                                        const Legend& legend, std::vector<std::string>& errors) {
    LevelMap map;
    map.name = name;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    bool inGrid = false;
    std::vector<int> gridLines;
    auto fail = [&](const std::string& what) {
        errors.push_back(name + ": line " + std::to_string(lineNo) + ": " + what);
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Once the grid has begun, lines are no longer read as headers or comments, so a '#' here
        // is a cell and all header lines must come before "map:".
        if (inGrid) {
            // Blank lines do not become rows. An empty row has to be written with dots or spaces,
            // or the rows above it move down by one.
            if (line.empty()) continue;
            map.rows_.push_back(line);
            // Since blank lines are skipped, a row's index does not give its line in the text;
            // this keeps it for later messages.
            gridLines.push_back(lineNo);
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string head;
        words >> head;
        if (head == "map:") {
            inGrid = true;
        } else if (head == "title:") {
            std::getline(words >> std::ws, map.title);
        } else if (head == "mask") {
            MapMarker m;
            if (!(words >> m.index >> m.x >> m.y) || m.index < 0)
                fail("expected: mask <index> <x> <y>");
            else
                map.masks.push_back(m);
        } else if (head == "sign") {
            MapSign s;
            if (!(words >> s.x >> s.y)) {
                fail("expected: sign <x> <y> <text>");
                continue;
            }
            std::getline(words >> std::ws, s.text);
            // A sign without text is reported but kept, so its cell is not reported a second time
            // as lacking a line.
            if (s.text.empty()) fail("a sign needs a text");
            map.signs.push_back(s);
        } else {
            fail("unknown line '" + head + "'");
        }
    }
    if (map.rows_.empty()) {
        errors.push_back(name + ": no grid (a line \"map:\" followed by rows)");
        return std::nullopt;
    }
    for (const auto& r : map.rows_) map.width_ = std::max(map.width_, int(r.size()));
    int starts = 0;
    for (size_t row = 0; row < map.rows_.size(); ++row) {
        auto& r = map.rows_[row];
        // Equal lengths let At check the column against width_ alone.
        r.resize(size_t(map.width_), '.');
        for (size_t col = 0; col < r.size(); ++col) {
            char c = r[col];
            if (c == ' ') r[col] = c = '.';
            const LegendEntry* e = legend.Find(c);
            if (!e) {
                // fail reads lineNo, which still holds the last line of the text at this point.
                lineNo = gridLines[row];
                fail(std::string("character '") + c + "' is not in the legend");
                continue;
            }
            if (e->kind == CellKind::Start) {
                ++starts;
                // With several starts the last one in reading order sets the origin.
                map.originCol_ = int(col);
                map.originRow_ = int(row);
            }
        }
    }
    if (starts != 1) {
        errors.push_back(name + ": needs exactly one start cell, found " + std::to_string(starts));
        // Without a start there is no origin for world coordinates. With too many, the map is
        // still returned so that further checks can run.
        if (starts == 0) return std::nullopt;
    }
    return map;
}

}  // namespace ferngrit::content
