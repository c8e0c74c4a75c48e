#pragma once
// The 32 named physics layers. The game fills the names once at start; masks are bit sets of layers.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace fg {

using LayerMask = uint32_t;

class Layers {
  public:
    static constexpr int kCount = 32;
    static constexpr LayerMask kAll = 0xFFFFFFFFu;

    // Names layer `index` (0..31). Layer 0 is "Default" from the start.
    static void SetName(int index, std::string_view name);
    // The layer's index, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int index);
    // Mask of the named layers; unknown names log one error and add nothing.
    static LayerMask Mask(std::initializer_list<std::string_view> names);
    static constexpr LayerMask Bit(int layer) { return layer >= 0 && layer < kCount ? (1u << layer) : 0u; }

  private:
    static std::array<std::string, kCount>& Names();
};

}  // namespace fg
