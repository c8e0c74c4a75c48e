/*
 * Keeps one table of layer names for the whole process and converts between names, indices and bit
 * masks.
 */
#include "engine/core/Layers.h"

#include "engine/platform/Log.h"

namespace fg {

std::array<std::string, Layers::kCount>& Layers::Names() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialization.
    static std::array<std::string, kCount> names = [] {
        std::array<std::string, kCount> n;
        n[0] = "Default";
        return n;
    }();
    return names;
}

void Layers::SetName(int index, std::string_view name) {
    if (index < 0 || index >= kCount) {
        log::Error("layer index {} out of range for '{}'", index, name);
        return;
    }
    Names()[index] = std::string(name);
}

int Layers::NameToLayer(std::string_view name) {
    const auto& names = Names();
    // Unnamed slots are skipped, so an empty name gives -1. If two layers share a name, the lower
    // index wins.
    for (int i = 0; i < kCount; ++i)
        if (!names[i].empty() && names[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int index) {
    static const std::string empty;
    if (index < 0 || index >= kCount) return empty;
    return Names()[index];
}

LayerMask Layers::Mask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        if (l < 0) {
            log::Error("unknown layer '{}' in mask", n);
            continue;
        }
        mask |= Bit(l);
    }
    return mask;
}

}  // namespace fg
