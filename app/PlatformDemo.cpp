/*
 * Fills an engine's scene with a camera, a strip of block terrain, two falling crates and a canvas
 * holding a title and a button, then returns; the engine's frames do the rest. Block, Crate and
 * Widget each make one object with its components. Crate also serves the button's listener, which
 * lives on after the build and adds a crate per click, so the scene must outlive the button.
 */
#include "app/PlatformDemo.h"

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

fg::GameObject* Block(fg::Scene& scene, fg::GameObject* parent, const char* sprite, float x, float y) {
    fg::GameObject* o = scene.CreateObject(sprite, parent);
    o->SetLocalPosition({x, y});
    auto* r = o->AddComponent<fg::SpriteRenderer>();
    r->SetSprite(sprite);
    r->SetSize({1, 1});
    o->AddComponent<fg::BoxCollider>();
    return o;
}

fg::GameObject* Crate(fg::Scene& scene, float x, float y) {
    fg::GameObject* o = scene.CreateObject("crate");
    o->SetLocalPosition({x, y});
    auto* r = o->AddComponent<fg::SpriteRenderer>();
    r->SetSprite("block_4");
    r->SetSize({1, 1});
    o->AddComponent<fg::RigidBody>();
    o->AddComponent<fg::BoxCollider>();
    return o;
}

fg::RectTransform* Widget(fg::Scene& scene, fg::GameObject* parent, const char* name, fg::Vec2 anchor,
                          fg::Vec2 position, fg::Vec2 size) {
    fg::GameObject* o = scene.CreateObject(name, parent);
    auto* rect = o->AddComponent<fg::RectTransform>();
    // One point for both anchors pins the widget to that spot of its parent, so the size delta is
    // its whole size and it does not stretch.
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

}  // namespace

void BuildPlatformDemo(fg::Engine& engine) {
    fg::Scene& scene = engine.scene();

    fg::GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetLocalPosition({0, 2});
    auto* camera = cameraObject->AddComponent<fg::Camera>();
    camera->orthographicSize = 7;
    camera->background = fg::Color::Bytes(120, 180, 235);

    // Rolling terrain: a grass row on top, earth below.
    fg::GameObject* terrain = scene.CreateObject("Terrain");
    for (int x = -14; x <= 14; ++x) {
        // The wave stays inside 1.5, so rounding gives tops of -1, 0 or 1: x = 1 gives 0.51 and so
        // 1, where a plain cast would give 0. The earth below reaches down to -5, six blocks under
        // a top of 1 and four under -1.
        int top = static_cast<int>(std::lround(1.5 * std::sin(x * 0.35)));
        Block(scene, terrain, "block_0", static_cast<float>(x), static_cast<float>(top));
        for (int y = top - 1; y >= -5; --y)
            Block(scene, terrain, "block_1", static_cast<float>(x), static_cast<float>(y));
    }
    Crate(scene, -2.5f, 7);
    Crate(scene, -2.0f, 9);

    fg::GameObject* canvasObject = scene.CreateObject("Canvas");
    canvasObject->AddComponent<fg::RectTransform>();
    canvasObject->AddComponent<fg::Canvas>();

    auto* title = Widget(scene, canvasObject, "title", {0.5f, 1}, {0, -90}, {1600, 120});
    auto* titleText = title->gameObject()->AddComponent<fg::Text>();
    titleText->SetText("Ferngrit platform demo · 方块世界 平台演示");
    titleText->SetFontSize(64);
    titleText->SetColor(fg::Color::White());
    titleText->SetAlignment(fg::TextAnchor::MiddleCenter);

    auto* button = Widget(scene, canvasObject, "dropButton", {1, 0}, {-260, 140}, {400, 160});
    auto* image = button->gameObject()->AddComponent<fg::Image>();
    image->SetSprite("ui_button_green");
    auto* click = button->gameObject()->AddComponent<fg::Button>();
    auto* label = Widget(scene, button->gameObject(), "label", {0.5f, 0.5f}, {0, 0}, {400, 160});
    auto* labelText = label->gameObject()->AddComponent<fg::Text>();
    labelText->SetText("Drop 掉落");
    labelText->SetFontSize(56);
    labelText->SetColor(fg::Color::White());
    labelText->SetAlignment(fg::TextAnchor::MiddleCenter);

    // The listener runs after this function has returned, so the count lives on the heap and is
    // owned by the lambda; a local captured by reference would be gone.
    auto drops = std::make_shared<int>(0);
    click->onClick.AddListener([&scene, drops] {
        ++*drops;
        // The column cycles through -4 to 4: click 1 drops at -3, click 8 at 4, click 9 at -4.
        Crate(scene, static_cast<float>((*drops % 9) - 4), 9);
    });
}

}  // namespace app
