/*
 * Reads and writes the window's state as text. Loading gathers trimmed pairs into a map and checks
 * them together afterwards, so the order of the lines does not matter, unknown names are ignored
 * and the last of a repeated name wins. Saving builds the whole text in memory, writes it to a
 * neighbouring file and renames that over the real one.
 */
#include "engine/render/WindowState.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/platform/Log.h"

namespace fg {
namespace {

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    size_t e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// The whole text has to be one number: "12px", an empty text and a value too large for an int all
// give nothing.
std::optional<int> ToInt(const std::string& text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace

std::optional<WindowState> LoadWindowState(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::map<std::string, std::string> values;
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line.front() == '#') continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            log::Error("window: {} has a line without '=', the window state is not used", path);
            return std::nullopt;
        }
        values[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
    }
    WindowState s;
    // A missing name yields an empty string here, which ToInt refuses, so an absent size is
    // treated like a malformed one.
    auto w = ToInt(values["width"]), h = ToInt(values["height"]);
    const std::string& full = values["fullscreen"];
    if (!w || !h || *w < kMinWindowSide || *h < kMinWindowSide || *w > kMaxWindowSide ||
        *h > kMaxWindowSide || (full != "true" && full != "false")) {
        log::Error("window: {} holds no usable size and full-screen state, the window state is not used",
                   path);
        return std::nullopt;
    }
    s.width = *w;
    s.height = *h;
    s.fullscreen = full == "true";
    // The position is optional and taken as a pair: if either number is missing or malformed, the
    // size is still used.
    auto x = ToInt(values["x"]), y = ToInt(values["y"]);
    if (x && y) {
        s.hasPosition = true;
        s.x = *x;
        s.y = *y;
    }
    return s;
}

bool SaveWindowState(const std::string& path, const WindowState& state) {
    namespace fs = std::filesystem;
    std::ostringstream text;
    text << "# The game's window as it was left; rewritten on every quit.\n";
    if (state.hasPosition) text << "x = " << state.x << "\ny = " << state.y << "\n";
    text << "width = " << state.width << "\nheight = " << state.height << "\n";
    text << "fullscreen = " << (state.fullscreen ? "true" : "false") << "\n";
    std::error_code ec;
    // The result is not checked, because without the directory the open below fails and the flush
    // reports it.
    fs::create_directories(fs::path(path).parent_path(), ec);
    const std::string partial = path + ".partial";
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text.str();
        if (!out.flush()) {
            log::Error("window: cannot write {}", partial);
            return false;
        }
    }
    fs::rename(partial, path, ec);
    if (ec) {
        log::Error("window: cannot write {}: {}", path, ec.message());
        fs::remove(partial, ec);
        return false;
    }
    return true;
}

}  // namespace fg
