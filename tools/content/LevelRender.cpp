/*
 * Paints a level map into one image in layers from back to front: sky, red stripe, blocks and
 * signs, reach dots, then items, flag, start and creatures, then the markers and last the title
 * bar. Later layers cover earlier ones, so the order of steps in RenderLevel decides what stays
 * visible. Sprites come from a book built on first use and looked up by name, and the legend turns
 * each map cell into such a name. Map rows count upward but pixel rows downward; the px and py
 * helpers hold that conversion.
 */
#include "tools/content/LevelRender.h"

#include <map>

#include "tools/content/ArtBook.h"

namespace ferngrit::content {
namespace {

constexpr int kCell = 16;
constexpr int kMargin = 2;  // cells around the map
constexpr int kTitle = 14;  // pixels above the map

// Sprites at their logical size (the stored ones are doubled).
class SpriteBook {
  public:
    SpriteBook() {
        for (auto& sheet : DrawAllArt())
            for (auto& s : sheet.sprites) {
                std::string key = s.name;
                // Skin sheets put their own name in front, as in skin_body_0/body, because two
                // sheets with a sprite called body would otherwise share one key and the later
                // would replace the earlier. skin_icons keeps bare names.
                if (sheet.name.rfind("skin_", 0) == 0 && sheet.name != "skin_icons")
                    key = sheet.name + "/" + s.name;
                Image small(s.image.Width() / kArtScale, s.image.Height() / kArtScale);
                for (int y = 0; y < small.Height(); ++y)
                    for (int x = 0; x < small.Width(); ++x)
                        small.Put(x, y, s.image.At(x * kArtScale, y * kArtScale));
                sprites_[key] = std::move(small);
            }
    }
    // Gives null for an unknown name. The pointer leads into the map, which is not changed after
    // the constructor, so it stays valid as long as the book.
    const Image* Find(const std::string& name) const {
        auto it = sprites_.find(name);
        return it == sprites_.end() ? nullptr : &it->second;
    }

  private:
    std::map<std::string, Image> sprites_;
};

const SpriteBook& Book() {
    // Built on the first call and kept, so the art is drawn once however many maps are rendered.
    static const SpriteBook book;
    return book;
}

Image HalfSize(const Image& img) {
    // Odd sizes round down: 5 pixels become 2, taken from columns 0 and 2. The minimum of 1 keeps
    // a one-pixel side from vanishing.
    Image out(std::max(1, img.Width() / 2), std::max(1, img.Height() / 2));
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) out.Put(x, y, img.At(x * 2, y * 2));
    return out;
}

}  // namespace

Image RenderLevel(const LevelMap& map, const Legend& legend, const std::set<std::pair<int, int>>& reachable) {
    const SpriteBook& book = Book();
    // Both end columns count, hence the + 1: x from 0 to 9 gives 10 columns, 14 with margins, so
    // 224 pixels.
    int cols = map.MaxX() - map.MinX() + 1 + 2 * kMargin;
    int rows = map.MaxY() - map.MinY() + 1 + 2 * kMargin;
    Image img(cols * kCell, rows * kCell + kTitle);
    for (int y = 0; y < img.Height(); ++y)
        img.Fill(0, y, img.Width(), 1, Mix(Hex(0x5AA8F0), Hex(0xC8E8FF), float(y) / float(img.Height())));
    // Cell (x, y) has its top-left pixel here.
    auto px = [&](int x) { return (x - map.MinX() + kMargin) * kCell; };
    auto py = [&](int y) { return (map.MaxY() - y + kMargin) * kCell + kTitle; };
    // The dead line: a red stripe under row -15 when the map comes near it.
    int deadY = py(kLowestRow - 1);
    if (deadY < img.Height()) img.Fill(0, deadY, img.Width(), 2, Hex(0xE84A5F, 200));

    auto drawAt = [&](const char* name, int x, int y, bool half = false) {
        const Image* s = book.Find(name);
        // A name without a sprite leaves the cell as it is and reports nothing.
        if (!s) return;
        Image use = half ? HalfSize(*s) : *s;
        // bottom-centre of the sprite on the bottom-centre of the cell
        img.Draw(use, px(x) + kCell / 2 - use.Width() / 2, py(y) + kCell - use.Height());
    };
    // Runs from the top row down, so a sprite taller than its cell overlaps the row above instead
    // of being cut by it.
    for (int y = map.MaxY(); y >= map.MinY(); --y)
        for (int x = map.MinX(); x <= map.MaxX(); ++x) {
            const LegendEntry* e = legend.Find(map.At(x, y));
            if (!e) continue;
            switch (e->kind) {
                case CellKind::Block:
                case CellKind::Sign:
                    drawAt(("block_" + std::to_string(e->item)).c_str(), x, y);
                    break;
                default:
                    break;
            }
        }
    // Sits between the two passes on purpose: dots show on top of blocks, while creatures and
    // items cover them.
    for (auto [x, y] : reachable) img.Fill(px(x) + 6, py(y) + 10, 4, 4, Hex(0x5DFF7A, 150));
    for (int y = map.MaxY(); y >= map.MinY(); --y)
        for (int x = map.MinX(); x <= map.MaxX(); ++x) {
            const LegendEntry* e = legend.Find(map.At(x, y));
            if (!e) continue;
            switch (e->kind) {
                case CellKind::Item:
                    drawAt(("block_" + std::to_string(e->item)).c_str(), x, y, true);
                    break;
                case CellKind::Flag:
                    drawAt("goal_flag", x, y);
                    break;
                case CellKind::Start:
                    drawAt("skin_body_0/body", x, y);
                    // The head's lower edge lies 10 pixels above the cell's bottom, so an
                    // 8-pixel-high head starts 2 pixels above the cell.
                    if (const Image* h = book.Find("skin_head_0/head"))
                        img.Draw(*h, px(x) + kCell / 2 - h->Width() / 2, py(y) + kCell - 10 - h->Height());
                    break;
                case CellKind::Creature: {
                    // The pool names must match to the letter, Enemey included; any other pool is
                    // drawn as a chicken.
                    std::string prefix = e->pool == "Enemey_0"        ? "enemy0_"
                                         : e->pool == "Enemey_1"      ? "enemy1_"
                                         : e->pool == "Enemey_2"      ? "enemy2_"
                                         : e->pool == "Neutral_Sheep" ? "sheep_"
                                                                      : "chicken_";
                    if (prefix.rfind("enemy", 0) == 0) {
                        drawAt((prefix + "body").c_str(), x, y);
                        if (const Image* h = book.Find(prefix + "head"))
                            img.Draw(*h, px(x) + kCell / 2 - h->Width() / 2,
                                     py(y) + kCell - 10 - h->Height());
                    } else {
                        drawAt((prefix + "body").c_str(), x, y);
                    }
                    break;
                }
                default:
                    break;
            }
        }
    for (const auto& m : map.masks) {
        img.Frame(px(m.x), py(m.y), kCell, kCell, Hex(0xFFD23F));
        // A second frame one pixel further in makes the border two pixels thick.
        img.Frame(px(m.x) + 1, py(m.y) + 1, kCell - 2, kCell - 2, Hex(0xFFD23F));
        img.Text(px(m.x) + 2, py(m.y) + 2, std::to_string(m.index), Hex(0x1E1A24));
    }
    img.Fill(0, 0, img.Width(), kTitle - 2, Hex(0x1E1A24, 180));
    img.Text(4, 4, map.name + "  " + map.title, Hex(0xFFFFFF));
    return img;
}

}  // namespace ferngrit::content
