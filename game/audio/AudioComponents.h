#pragma once
// Registers the sound director and the sound switches.
namespace fg {
class ComponentRegistry;
}

namespace ferngrit {

void RegisterAudioComponents(fg::ComponentRegistry& registry);

}  // namespace ferngrit
