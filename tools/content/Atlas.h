#pragma once
// Packs a sheet of sprites into one PNG with its JSON atlas, and lays all sheets out on a contact sheet.
#include <string>
#include <vector>

#include "tools/content/ArtBook.h"
#include "tools/content/Image.h"

namespace ferngrit::content {

struct PackedSheet {
    std::string name;
    Image image;
    std::string
        atlasJson;  // { "image", "pixelsPerUnit", "sprites": [ { "name", "rect", "pivot"?, "border"? } ] }
};

// Shelf packing, tallest sprites first, 2 pixels between sprites; sprites keep their order in the JSON.
PackedSheet PackSheet(const SheetArt& sheet);

// Every sprite of every sheet on a checkered background, each with its name under it.
Image ContactSheet(const std::vector<SheetArt>& sheets);

// Writes <dir>/<sheet>.png and <dir>/<sheet>.json; logs and returns false when a file cannot be written.
bool WriteSheets(const std::vector<SheetArt>& sheets, const std::string& dir);

}  // namespace ferngrit::content
