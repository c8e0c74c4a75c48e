/*
 * Keeps the list of a scene's canvases and passes screen size, insets, input and drawing on to
 * them. Canvases() filters and sorts that list afresh on each call; input and drawing walk it
 * forwards, hit tests and widget lookups backwards so that the topmost canvas answers first. The
 * last known screen size is shared by these paths.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"

namespace fg {

UiSystem::UiSystem(Scene& scene, Input* input) : scene_(scene) {
    scene_.SetService<UiSystem>(this);
    for (Canvas* c : scene_.Root()->GetComponentsInChildren<Canvas>(true)) Add(c);
    if (input != nullptr) InstallHitTest(*input);
}

void UiSystem::InstallHitTest(Input& input) {
    // The callback is stored in the input and may outlive this system, so it checks the life token
    // before touching any member.
    input.SetWidgetHitTest([this, alive = life_.Watch(), in = &input](Vec2 p) {
        if (alive.expired()) return false;
        width_ = in->ScreenWidth();
        height_ = in->ScreenHeight();
        return HitTest(p) != nullptr;
    });
}

UiSystem::~UiSystem() {
    // Another system may have taken over the service since, and its registration must stay.
    if (scene_.Service<UiSystem>() == this) scene_.SetService<UiSystem>(nullptr);
}

void UiSystem::Add(Canvas* canvas) {
    // A canvas can arrive both from the constructor's scan and by joining when it wakes, so
    // duplicates are dropped.
    if (canvas != nullptr && std::find(all_.begin(), all_.end(), canvas) == all_.end()) {
        all_.push_back(canvas);
        canvas->SetSafeInsets(insets_);
    }
}

void UiSystem::Remove(Canvas* canvas) {
    std::erase(all_, canvas);
}

const std::vector<Canvas*>& UiSystem::Canvases() {
    sorted_.clear();
    for (Canvas* c : all_)
        if (c->IsActiveAndEnabled() && !c->gameObject()->IsDestroyPending()) sorted_.push_back(c);
    // Equal orders keep their joining order: A, B, C with orders 0, 5, 0 are drawn A, C, B.
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return sorted_;
}

void UiSystem::SetScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
    for (Canvas* c : all_) c->SetScreenSize(width, height);
}

void UiSystem::SetSafeInsets(const SafeInsets& insets) {
    insets_ = insets;
    for (Canvas* c : all_) c->SetSafeInsets(insets);
}

void UiSystem::SetTextRenderer(TextRenderer* text) {
    for (Canvas* c : all_) c->SetTextRenderer(text);
}

void UiSystem::ProcessInput(Input& input) {
    InstallHitTest(input);
    width_ = input.ScreenWidth();
    height_ = input.ScreenHeight();
    // A copy, because Canvases() returns a shared member that any nested call, such as a HitTest,
    // clears and refills.
    std::vector<Canvas*> canvases = Canvases();
    for (Canvas* c : canvases) {
        c->SetScreenSize(width_, height_);
        // Layout comes before dispatch so that pointers meet rectangles that fit the current
        // screen size.
        c->LayoutIfStale();
    }
    dispatcher_.Process(input, canvases);
    focus_.Process(input);
}

void UiSystem::Draw(Graphics& graphics, TextRenderer& text) {
    width_ = graphics.Width();
    height_ = graphics.Height();
    std::vector<Canvas*> canvases = Canvases();
    for (Canvas* c : canvases) c->Draw(graphics, text);
    focus_.Draw(graphics);
}

GameObject* UiSystem::HitTest(Vec2 screen) {
    std::vector<Canvas*> canvases = Canvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        // Zero means no size is known yet, so the canvas keeps its own.
        if (width_ > 0 && height_ > 0) (*it)->SetScreenSize(width_, height_);
        if (GameObject* o = (*it)->HitTest(screen)) return o;
    }
    return nullptr;
}

std::optional<Vec2> UiSystem::ResolveWidget(const std::string& path) {
    // This text is logged as it stands when there is no active canvas to ask.
    std::string why = "no canvas";
    std::vector<Canvas*> canvases = Canvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (width_ > 0 && height_ > 0) (*it)->SetScreenSize(width_, height_);
        if (auto p = (*it)->ResolveWidget(path, &why)) return p;
    }
    log::Info("widget '{}': {}", path, why);
    return std::nullopt;
}

}  // namespace fg
