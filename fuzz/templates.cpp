// Templates: any JSON text is read into a prototype with every component the game registers, and the
// prototype is instantiated into the running game's scene, lives a frame and is destroyed.
#include <nlohmann/json.hpp>

#include <memory>

#include "FuzzSupport.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/runtime/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Game& game = fuzz::BootedGame();
    fg::Engine& engine = *game.engine;
    auto resolve = [&engine](const std::string& name) -> const fg::GameObject* {
        if (!engine.assets().Has(fg::AssetStore::Kind::Template, name)) return nullptr;
        const fg::Template* t = engine.assets().GetTemplate(name);
        return t ? &t->Prototype() : nullptr;
    };
    auto t = fg::Template::FromText(fuzz::Text(data, size), "fuzz.json", engine.registry(), resolve);
    if (!t) return 0;
    fg::GameObject* copy = engine.scene().Instantiate(t->Prototype(), nullptr);
    if (!copy) return 0;
    // The copy may destroy itself during the frame (an item that falls out of the world, a pooled
    // object recycled); only one still alive is destroyed here.
    auto alive = std::make_shared<bool>(true);
    copy->OnDestroyed([alive] { *alive = false; });
    engine.Frame(1.0f / 60);
    if (*alive && !copy->IsDestroyPending()) engine.scene().Destroy(copy);
    engine.Frame(1.0f / 60);
    return 0;
}
