#pragma once
// The window of level maps kept loaded: three consecutive maps from the current level's, in arrival order.
// Decides what to load and what to release; the map service does the loading.
#include <optional>
#include <string>
#include <vector>

namespace ferngrit {

class MapWindow {
  public:
    static constexpr int MapCount = 20;

    // (level - 1) mod 20, never negative.
    static int MapIndex(int level);
    // (level + 2) mod 20: the first map after the window.
    static int NextLoadMapIndex(int level);
    // "Map_" followed by the index.
    static std::string MapName(int index);
    // The number after the first '_', or nothing.
    static std::optional<int> MapNumber(const std::string& name);

    // Names of the window starting at the level's map.
    static std::vector<std::string> WindowNames(int level);

    // Loaded names in arrival order.
    const std::vector<std::string>& Loaded() const { return loaded_; }
    bool IsLoaded(const std::string& name) const;
    void Arrived(const std::string& name);
    void Forget(const std::string& name);

    struct Slide {
        std::string release;            // empty: nothing released and nothing loaded
        std::vector<std::string> load;  // window names not loaded yet
    };
    // The first loaded map whose number is below the level's map index is released; then the window's
    // missing maps are loaded. Forgets the released name.
    Slide SlideTo(int level);

  private:
    std::vector<std::string> loaded_;
};

}  // namespace ferngrit
