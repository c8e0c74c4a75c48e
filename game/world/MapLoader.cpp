/*
 * Parses the legend that gives each map character its meaning, and builds a level's object tree
 * from map text. The text is read in one pass: mask and sign lines first, then the grid rows after
 * the map: line. The start cell is then searched, since every cell position is counted from it,
 * and only after that are the cells cloned from templates. Blocks and items receive just their ids
 * here, so they still need their Init with a config.
 */
#include "game/world/MapLoader.h"

#include <nlohmann/json.hpp>

#include <set>
#include <sstream>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/JsonParse.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Log.h"
#include "game/world/BaseBlock.h"
#include "game/world/BaseItem.h"
#include "game/world/Block_Random.h"
#include "game/world/Block_Tips.h"

namespace ferngrit {

std::optional<MapLegend> MapLegend::Parse(const std::string& text) {
    auto j = fg::ParseJson(text, "legend");
    if (j.is_discarded() || !j.is_object() || !j.contains("cells") || !j["cells"].is_object()) {
        fg::log::Error("legend.json: expected an object with 'cells'");
        return std::nullopt;
    }
    MapLegend legend;
    for (auto it = j["cells"].begin(); it != j["cells"].end(); ++it) {
        // The size counts bytes, so a character that takes several bytes in UTF-8 is refused as
        // well. A bad cell is skipped and the rest of the legend stays usable.
        if (it.key().size() != 1 || !it.value().is_object()) {
            fg::log::Error("legend.json: cell '{}' is not one character with an object", it.key());
            continue;
        }
        MapLegendCell cell;
        const auto& v = it.value();
        // A member that is absent or of the wrong type is passed over silently and keeps its
        // default, such as -1 for item.
        if (v.contains("kind") && v["kind"].is_string()) cell.kind = v["kind"].get<std::string>();
        if (v.contains("item") && v["item"].is_number_integer()) cell.item = v["item"].get<int>();
        if (v.contains("pool") && v["pool"].is_string()) cell.pool = v["pool"].get<std::string>();
        if (v.contains("content") && v["content"].is_string()) cell.content = v["content"].get<std::string>();
        legend.cells[it.key()[0]] = cell;
    }
    return legend;
}

// An id without a case of its own, the default -1 included, gets BaseBlock, so the result is never
// null.
const char* BlockPoolKind(int itemID) {
    switch (itemID) {
        case 5:
            return "Block_Random";
        case 8:
        case 9:
            return "Block_Harm";
        case 22:
            return "Block_Bed";
        case 23:
        case 24:
            return "Block_Climb";
        case 25:
            return "Block_TNT";
        case 201:
            return "Block_Workbench";
        default:
            return "BaseBlock";
    }
}

namespace {

struct Sign {
    int x, y;
    std::string text;
};

// Used by place when the lookup has no Flag prototype, so that the map still gets a trigger at its
// goal.
std::unique_ptr<fg::GameObject> DefaultFlag() {
    auto flag = std::make_unique<fg::GameObject>("Flag");
    int layer = fg::Layers::NameToLayer("Flag");
    // A negative index means the layer name is unknown; the flag then stays on the layer it was
    // created with.
    if (layer >= 0) flag->SetLayer(layer);
    auto* box = flag->AddComponent<fg::BoxCollider>();
    box->SetSize({1, 2});
    box->SetOffset({0, 0.5f});
    box->SetTrigger(true);
    return flag;
}

}  // namespace

std::unique_ptr<fg::GameObject> BuildLevelMap(const std::string& name, const std::string& text,
                                              const MapLegend& legend, const MapTemplateLookup& templates) {
    auto root = std::make_unique<fg::GameObject>(name);
    std::vector<std::string> rows;
    std::vector<std::pair<int, fg::Vec2>> masks;
    std::vector<Sign> signs;
    std::istringstream in(text);
    std::string line;
    bool grid = false;
    while (std::getline(in, line)) {
        // getline removes only the newline; with Windows line ends the carriage return would be
        // looked up as a cell.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Past the map: line even empty lines and lines with # are rows. Skipping one would shift
        // the rows below it.
        if (grid) {
            rows.push_back(line);
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "map:") {
            grid = true;
        } else if (word == "mask") {
            int k = 0, x = 0, y = 0;
            if (words >> k >> x >> y)
                masks.push_back({k, {static_cast<float>(x), static_cast<float>(y)}});
            else
                fg::log::Error("{}: bad mask line '{}'", name, line);
        } else if (word == "sign") {
            Sign s{};
            if (words >> s.x >> s.y) {
                // The rest of the line is the text. Only the one separating space is removed, so
                // further leading spaces are kept.
                std::getline(words, s.text);
                if (!s.text.empty() && s.text[0] == ' ') s.text.erase(0, 1);
                signs.push_back(s);
            } else {
                fg::log::Error("{}: bad sign line '{}'", name, line);
            }
        }
    }
    // The start cell fixes the origin.
    int startRow = -1, startCol = -1;
    // Scans from the top row, left to right; the first start cell wins, and setting startRow ends
    // the outer loop too.
    for (size_t r = 0; r < rows.size() && startRow < 0; ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            auto it = legend.cells.find(rows[r][c]);
            if (it != legend.cells.end() && it->second.kind == "start") {
                startRow = static_cast<int>(r);
                startCol = static_cast<int>(c);
                break;
            }
        }
    }
    if (startRow < 0) {
        fg::log::Error("{}: no start cell", name);
        // Without a start cell the first column of the bottom row is the origin. With no rows this
        // gives -1, which is harmless as the cell loop then does not run.
        startRow = static_cast<int>(rows.size()) - 1;
        startCol = 0;
    }
    std::set<std::string> missing;
    // Clones the template for a kind, sets its position and hands it to the root, which owns it
    // from then on. The returned pointer is only for filling in the clone.
    auto place = [&](const std::string& kind, fg::Vec2 at) -> fg::GameObject* {
        const fg::GameObject* proto = templates ? templates(kind) : nullptr;
        std::unique_ptr<fg::GameObject> copy;
        if (proto) {
            copy = proto->CloneTree();
        } else if (kind == "Flag") {
            copy = DefaultFlag();
        } else {
            // insert reports true only the first time a kind is added, which limits the log to one
            // line per kind.
            if (missing.insert(kind).second) fg::log::Error("{}: no template for '{}'", name, kind);
            return nullptr;
        }
        copy->SetLocalPosition(at);
        return root->AddChild(std::move(copy));
    };
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            char ch = rows[r][c];
            if (ch == ' ') continue;
            auto it = legend.cells.find(ch);
            if (it == legend.cells.end()) {
                fg::log::Error("{}: unknown cell '{}' at row {} column {}", name, ch, r, c);
                continue;
            }
            const MapLegendCell& cell = it->second;
            int x = static_cast<int>(c) - startCol;
            // Rows count downwards but y grows upwards, hence the reversed subtraction. With the
            // start at row 4, column 2, a cell at row 1, column 5 lands at (3, 3).
            int y = startRow - static_cast<int>(r);
            fg::Vec2 at{static_cast<float>(x), static_cast<float>(y)};
            if (cell.kind == "block") {
                if (fg::GameObject* o = place(BlockPoolKind(cell.item), at)) {
                    if (auto* b = o->GetComponent<BaseBlock>()) b->itemID = cell.item;
                    // Inside this statement r is the component and hides the row index. Empty
                    // content leaves the template's own setting in place.
                    if (auto* r = o->GetComponent<Block_Random>(); r && !cell.content.empty())
                        r->randomBlockTemplate = cell.content;
                }
            } else if (cell.kind == "sign") {
                if (fg::GameObject* o = place("Block_Tips", at)) {
                    if (auto* tips = o->GetComponent<Block_Tips>()) {
                        tips->itemID = cell.item;
                        // Sign lines use the same start-relative coordinates as the cells. If two
                        // name the same cell, the later one wins.
                        for (const auto& s : signs)
                            if (s.x == x && s.y == y) tips->content = s.text;
                    }
                }
            } else if (cell.kind == "item") {
                if (fg::GameObject* o = place("BaseItem", at))
                    if (auto* item = o->GetComponent<BaseItem>()) item->itemID = cell.item;
            } else if (cell.kind == "creature") {
                place(cell.pool, at);
            } else if (cell.kind == "flag") {
                place("Flag", at);
            }
        }
    }
    // Masks are bare objects that carry only a name and a position;
    // MapManager::GetRootGuideMaskPoint finds them by that name.
    for (const auto& [k, at] : masks) {
        auto mask = std::make_unique<fg::GameObject>("Mask_" + std::to_string(k));
        mask->SetLocalPosition(at);
        root->AddChild(std::move(mask));
    }
    return root;
}

}  // namespace ferngrit
