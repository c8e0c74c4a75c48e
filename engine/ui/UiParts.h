#pragma once
// The components of one widget object that the canvas works with, found once per object (a rectangle
// keeps them, and looks again when the object gains components).
#include <cstddef>
#include <vector>

namespace fg {

class Canvas;
class ContentSizeFitter;
class GameObject;
class Graphic;
class SpriteRenderer;
class LayoutGroup;
class RectMask;
class SafeArea;
class RectTransform;
class ScrollRect;

struct UiParts {
    size_t scannedCount = static_cast<size_t>(-1);  // the object's component count when scanned
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    LayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
    ScrollRect* scroll = nullptr;
    RectMask* mask = nullptr;
    SafeArea* safeArea = nullptr;
    std::vector<Graphic*> graphics;
    std::vector<SpriteRenderer*> sprites;  // world sprites of a figure shown on the canvas

    // Scans `o` when its components changed since the last scan.
    void Refresh(const GameObject& o);
};

}  // namespace fg
