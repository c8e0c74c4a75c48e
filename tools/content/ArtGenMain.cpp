// artgen: draws every sprite of the game and writes the atlases, and optionally a contact sheet.
//   artgen --out assets/art [--contact build/contact_sheet.png] [--icons DIR [--icon-size N]...]
#include <CLI/CLI.hpp>

#include <iterator>
#include <vector>

#include "engine/platform/Log.h"
#include "tools/content/ArtBook.h"
#include "tools/content/Atlas.h"
#include "tools/content/Icon.h"

// Both outputs and icons are optional and chosen by which paths are given, but the sprites are
// drawn in any case, so a run with no arguments still reports the counts. A failed output is
// logged and remembered while the rest are still tried.
int main(int argc, char** argv) {
    CLI::App app{"Draws the game's sprites and writes the atlases"};
    std::string out;
    std::string contact;
    app.add_option("--out", out, "folder for <sheet>.png and <sheet>.json");
    app.add_option("--contact", contact, "PNG file for the contact sheet of all sprites");
    std::string icons;
    app.add_option("--icons", icons, "folder for the application icon, ferngrit-<size>.png at each size");
    // These defaults stand until --icon-size is given; the sizes on the command line then replace
    // them.
    std::vector<int> iconSizes(std::begin(ferngrit::content::kIconSizes),
                               std::end(ferngrit::content::kIconSizes));
    app.add_option("--icon-size", iconSizes, "icon sizes in pixels (default: the installed ones)")
        ->check(CLI::Range(16, 1024));
    // Returns from main here on bad arguments or --help, before anything is drawn.
    CLI11_PARSE(app, argc, argv);

    auto sheets = ferngrit::content::DrawAllArt();
    bool ok = true;
    // The call stands left of && so that it runs whatever ok holds.
    if (!out.empty()) ok = ferngrit::content::WriteSheets(sheets, out) && ok;
    if (!contact.empty() && !ferngrit::content::ContactSheet(sheets).WritePng(contact)) {
        fg::log::Error("artgen: cannot write {}", contact);
        ok = false;
    }
    for (int size : iconSizes) {
        // The size list is filled even without --icons, so the folder decides whether icons are
        // written.
        if (icons.empty()) break;
        std::string file = icons + "/ferngrit-" + std::to_string(size) + ".png";
        if (!ferngrit::content::DrawIcon(size).WritePng(file)) {
            fg::log::Error("artgen: cannot write {}", file);
            ok = false;
        }
    }
    size_t count = 0;
    for (const auto& s : sheets) count += s.sprites.size();
    fg::log::Info("artgen: {} sheets, {} sprites", sheets.size(), count);
    return ok ? 0 : 1;
}
