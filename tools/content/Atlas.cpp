/*
 * Packs each sheet's sprites into one image with matching JSON text, and lays the same sprites out
 * for viewing on one large labelled image. WriteSheets drives the first path: PackSheet builds
 * image and text in memory, and only then do the two files go to disk. ContactSheet works
 * separately from the unpacked sprites and adds figures put together by DressedFigure. Both
 * layouts fix the positions before copying pixels, because the image height follows from them.
 */
#include "tools/content/Atlas.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>

#include "engine/platform/Log.h"

namespace ferngrit::content {
namespace {

constexpr int kPad = 2;

// Integer division drops the remainder, so 33 with step 4 gives 36 / 4 * 4 = 36, while 32 stays
// 32. Expects v >= 0 and step > 0.
int RoundUp(int v, int step) {
    return (v + step - 1) / step * step;
}

}  // namespace

PackedSheet PackSheet(const SheetArt& sheet) {
    const auto& sprites = sheet.sprites;
    // Only these indices are sorted; at[i] and the JSON keep using the sheet's own index. The
    // stable sort leaves sprites of equal height in sheet order, so the layout is repeatable.
    std::vector<size_t> order(sprites.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return sprites[a].image.Height() > sprites[b].image.Height();
    });
    long area = 0;
    int widest = 0;
    for (const auto& s : sprites) {
        area += long(s.image.Width() + kPad) * (s.image.Height() + kPad);
        widest = std::max(widest, s.image.Width() + kPad);
    }
    // Doubles until a square of this width holds twice the padded area and the widest sprite fits.
    // With an area of 10000, 128 * 128 = 16384 is below 20000, so the width becomes 256.
    int width = 128;
    while (long(width) * width < area * 2 || width < widest) width *= 2;

    std::vector<std::pair<int, int>> at(sprites.size());
    int x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        const Image& img = sprites[i].image;
        // The gap after a sprite is not counted, so one may end exactly at the right edge. At x =
        // 0 a sprite fits, because width is at least widest.
        if (x + img.Width() > width) {
            x = 0;
            y += shelf + kPad;
            shelf = 0;
        }
        at[i] = {x, y};
        x += img.Width() + kPad;
        shelf = std::max(shelf, img.Height());
    }
    // The bottom of the last shelf, without padding, rounded up to a multiple of 4. An empty sheet
    // still gets a height of 4.
    int height = RoundUp(std::max(y + shelf, 1), 4);

    PackedSheet out{sheet.name, Image(width, height), {}};
    nlohmann::ordered_json j;
    j["image"] = sheet.name + ".png";
    j["pixelsPerUnit"] = kPixelsPerUnit;
    auto list = nlohmann::ordered_json::array();
    for (size_t i = 0; i < sprites.size(); ++i) {
        const SpriteArt& s = sprites[i];
        for (int py = 0; py < s.image.Height(); ++py)
            for (int px = 0; px < s.image.Width(); ++px)
                out.image.Put(at[i].first + px, at[i].second + py, s.image.At(px, py));
        nlohmann::ordered_json e;
        e["name"] = s.name;
        e["rect"] = {at[i].first, at[i].second, s.image.Width(), s.image.Height()};
        // Pivot and border are left out when not set, so a reader of the atlas must cope with
        // missing keys.
        if (s.hasPivot) e["pivot"] = {s.pivotX, s.pivotY};
        if (s.hasBorder) e["border"] = {s.border[0], s.border[1], s.border[2], s.border[3]};
        list.push_back(std::move(e));
    }
    // One sprite per line: small diffs when a sprite changes.
    std::string text = "{\n  \"image\": " + nlohmann::ordered_json(j["image"]).dump() +
                       ",\n  \"pixelsPerUnit\": " + std::to_string(kPixelsPerUnit) +
                       (sheet.package ? ",\n  \"package\": true" : "") + ",\n  \"sprites\": [\n";
    for (size_t i = 0; i < list.size(); ++i)
        text += "    " + list[i].dump() + (i + 1 < list.size() ? ",\n" : "\n");
    out.atlasJson = text + "  ]\n}\n";
    return out;
}

namespace {

// A hero dressed in one body and one head package, drawn the way the figure template places the parts.
Image DressedFigure(const SheetArt& bodyPack, const SheetArt& headPack) {
    auto find = [](const SheetArt& sheet, const std::string& name) -> const Image* {
        for (const auto& s : sheet.sprites)
            if (s.name == name) return &s.image;
        return nullptr;
    };
    const Image* body = find(bodyPack, "body");
    const Image* arm = find(bodyPack, "arm");
    const Image* leg = find(bodyPack, "leg");
    const Image* head = find(headPack, "head");
    Image img(48, 70);
    // If a part is missing, the figure stays a blank image of the usual size.
    if (!body || !arm || !leg || !head) return img;
    // Parts are placed from the foot line at y = 68 and drawn back to front, so reordering the
    // calls changes what covers what. The body ends at 68 - 18 = 50 and the head at 68 - 37 = 31,
    // one row above the top of the arms at 32.
    int feet = 68, cx = 24;
    img.Draw(*leg, cx - leg->Width() / 2 - 2, feet - leg->Height());
    img.Draw(*arm, cx - arm->Width() / 2 - 3, feet - 36);
    img.Draw(*body, cx - body->Width() / 2, feet - 18 - body->Height());
    img.Draw(*leg, cx - leg->Width() / 2 + 2, feet - leg->Height());
    img.Draw(*head, cx - head->Width() / 2, feet - 37 - head->Height());
    img.Draw(*arm, cx - arm->Width() / 2 + 3, feet - 36);
    return img;
}

}  // namespace

Image ContactSheet(const std::vector<SheetArt>& sheets) {
    constexpr int kWidth = 1600, kGap = 10, kLabelScale = 2;
    struct Cell {
        Image image;
        std::string label;
        bool header;
        int x = 0, y = 0;
    };
    std::vector<Cell> cells;
    // Small sheets (skin packages) share rows; large ones start a row under their own title.
    std::vector<std::pair<bool, std::vector<Cell>>> groups;
    for (const auto& sheet : sheets) {
        bool big = sheet.sprites.size() > 6;
        std::vector<Cell> group;
        group.push_back({Image(), sheet.name, true});
        for (const auto& s : sheet.sprites) group.push_back({s.image, s.name, false});
        groups.push_back({big, std::move(group)});
    }
    {
        // Pairs each body package with the head package of the same suffix; substr(10) cuts off
        // the ten characters of "skin_body_". A body with no matching head adds no figure.
        std::vector<Cell> figures;
        figures.push_back({Image(), "dressed figures", true});
        for (const auto& b : sheets)
            if (b.name.rfind("skin_body_", 0) == 0)
                for (const auto& h : sheets)
                    if (h.name == "skin_head_" + b.name.substr(10))
                        figures.push_back(
                            {DressedFigure(b, h).Scaled(2), "skin " + b.name.substr(10), false});
        groups.push_back({true, std::move(figures)});
    }
    int x = kGap, y = kGap, row = 0;
    // Does nothing at the left edge, so back-to-back calls leave no empty rows.
    auto newRow = [&] {
        if (x == kGap) return;
        x = kGap;
        y += row + kGap;
        row = 0;
    };
    for (auto& [big, group] : groups) {
        if (big) newRow();
        for (auto& c : group) {
            int labelW = Image::TextWidth(c.label) * (c.header ? 3 : kLabelScale);
            int w = std::max(c.image.Width(), labelW);
            int h = c.header ? 5 * 3 : c.image.Height() + 5 * kLabelScale + 4;
            // A large group's title takes a line of its own: y moves down by 15 + 10 = 25 and x
            // stays at the left edge.
            if (c.header && big) {
                c.x = x, c.y = y;
                y += h + kGap;
                continue;
            }
            if (x + w > kWidth - kGap) newRow();
            c.x = c.header ? x : x + (w - c.image.Width()) / 2;
            c.y = y;
            x += w + kGap;
            row = std::max(row, h);
        }
        if (big)
            newRow();
        else
            x += kGap * 2;
    }
    // Closes a row left open by small groups, so that y lies below all cells before it sets the
    // image height.
    newRow();
    Image img(kWidth, y + kGap, Hex(0x2A2A34));
    for (const auto& [big, group] : groups)
        for (const auto& c : group) {
            Image label(Image::TextWidth(c.label) + 1, 6);
            label.Text(0, 0, c.label, c.header ? Hex(0xFFD23F) : Hex(0xE8E8F0));
            if (c.header) {
                img.Draw(label.Scaled(3), c.x, c.y);
                continue;
            }
            const Image& s = c.image;
            for (int py = 0; py < s.Height(); ++py)
                for (int px = 0; px < s.Width(); ++px) {
                    bool dark = ((px / 8) + (py / 8)) % 2;
                    img.Put(c.x + px, c.y + py, dark ? Hex(0x6A6A78) : Hex(0x8A8A98));
                }
            img.Draw(s, c.x, c.y);
            Image big2 = label.Scaled(kLabelScale);
            img.Draw(big2, c.x + s.Width() / 2 - big2.Width() / 2, c.y + s.Height() + 3);
        }
    return img;
}

bool WriteSheets(const std::vector<SheetArt>& sheets, const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    bool ok = true;
    for (const auto& sheet : sheets) {
        PackedSheet packed = PackSheet(sheet);
        std::string base = dir + "/" + sheet.name;
        if (!packed.image.WritePng(base + ".png")) {
            fg::log::Error("artgen: cannot write {}.png", base);
            ok = false;
        }
        // Binary mode keeps the line ends as plain \n on each platform.
        std::ofstream f(base + ".json", std::ios::binary);
        f << packed.atlasJson;
        // A failed open also leaves the stream in a failed state, so this one test after the write
        // reports it too.
        if (!f) {
            fg::log::Error("artgen: cannot write {}.json", base);
            ok = false;
        }
    }
    return ok;
}

}  // namespace ferngrit::content
