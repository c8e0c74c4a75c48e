/*
 * Tracks the names of loaded maps in arrival order and works out, from a level, which name to drop
 * and which to fetch. SlideTo forgets one name and returns the missing ones, which join the list
 * only when Arrived is called for them. Levels wrap around the MapCount maps.
 */
#include "game/world/MapWindow.h"

#include <algorithm>
#include <charconv>

namespace ferngrit {

int MapWindow::MapIndex(int level) {
    int m = (level - 1) % MapCount;
    // The remainder takes the sign of the dividend: level 0 gives -1, which becomes 19.
    return m < 0 ? m + MapCount : m;
}

int MapWindow::NextLoadMapIndex(int level) {
    int m = (level + 2) % MapCount;
    return m < 0 ? m + MapCount : m;
}

std::string MapWindow::MapName(int index) {
    return "Map_" + std::to_string(index);
}

std::optional<int> MapWindow::MapNumber(const std::string& name) {
    auto at = name.find('_');
    if (at == std::string::npos) return std::nullopt;
    int value = 0;
    const char* begin = name.data() + at + 1;
    const char* end = name.data() + name.size();
    // Parsing stops at the first non-digit, so "Map_7x" gives 7; a number too large for int gives
    // nothing.
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr == begin) return std::nullopt;
    return value;
}

std::vector<std::string> MapWindow::WindowNames(int level) {
    int s = MapIndex(level);
    return {MapName(s % MapCount), MapName((s + 1) % MapCount), MapName((s + 2) % MapCount)};
}

bool MapWindow::IsLoaded(const std::string& name) const {
    return std::find(loaded_.begin(), loaded_.end(), name) != loaded_.end();
}

void MapWindow::Arrived(const std::string& name) {
    if (!IsLoaded(name)) loaded_.push_back(name);
}

void MapWindow::Forget(const std::string& name) {
    std::erase(loaded_, name);
}

MapWindow::Slide MapWindow::SlideTo(int level) {
    Slide slide;
    const int s = MapIndex(level);
    std::vector<std::string> names = loaded_;
    for (const auto& name : names) {
        auto number = MapNumber(name);
        // Arrival order decides: at level 20 (index 19) with Map_18, Map_19, Map_0 loaded, Map_18
        // goes, although 0 is below 19 too, and Map_1 is to be loaded.
        if (number && *number < s) {
            slide.release = name;
            break;
        }
    }
    if (slide.release.empty()) return slide;
    Forget(slide.release);
    for (const auto& name : WindowNames(level))
        if (!IsLoaded(name)) slide.load.push_back(name);
    return slide;
}

}  // namespace ferngrit
