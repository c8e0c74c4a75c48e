#pragma once
// A scene with one canvas driven like the engine drives it: scripted input, then the UI, once per frame.
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

using fg::GameObject;
using fg::Vec2;

struct Ui {
    fg::Scene scene;
    fg::Input input;
    fg::FrameLoop loop;
    fg::InputScript script;
    std::unique_ptr<fg::UiSystem> ui;
    GameObject* root = nullptr;
    fg::Canvas* canvas = nullptr;

    explicit Ui(int width = 1920, int height = 1080) {
        input.SetScreenSize(width, height);
        ui = std::make_unique<fg::UiSystem>(scene, &input);
        root = scene.CreateObject("Canvas");
        root->AddComponent<fg::RectTransform>();
        canvas = root->AddComponent<fg::Canvas>();
        script.SetWidgetResolver([this](const std::string& path) { return ui->ResolveWidget(path); });
        loop.Add(fg::Phase::Input, [this](const fg::FrameTime&) {
            script.Step(input);
            ui->ProcessInput(input);
        });
        loop.Add(fg::Phase::EndFrame, [this](const fg::FrameTime&) { scene.FlushDestroyed(); });
    }

    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            input.BeginFrame();
            loop.Frame(0.02f);
            input.EndFrame();
        }
    }

    // Plays a script to its end, then one more frame.
    void Play(const std::string& steps) {
        script.Load(steps);
        for (int guard = 0; guard < 1000 && !script.Done(); ++guard) Frame();
        Frame();
    }

    // A widget with a rectangle (and, unless told otherwise, a white image that takes hits).
    GameObject* Widget(GameObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                       Vec2 pivot, Vec2 position, Vec2 size, bool image = true) {
        GameObject* o = scene.CreateObject(name, parent ? parent : root);
        auto* rt = o->AddComponent<fg::RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetAnchoredPosition(position);
        rt->SetSizeDelta(size);
        if (image) o->AddComponent<fg::Image>();
        return o;
    }
    // A widget centred on a canvas point (canvas units from the bottom-left).
    GameObject* Box(GameObject* parent, const std::string& name, Vec2 centre, Vec2 size, bool image = true) {
        return Widget(parent, name, {0, 0}, {0, 0}, {0.5f, 0.5f}, centre, size, image);
    }

    static fg::RectTransform* Rect(GameObject* o) { return o->GetComponent<fg::RectTransform>(); }
};

inline std::string Point(Vec2 p) {
    return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]";
}

}  // namespace uitest
