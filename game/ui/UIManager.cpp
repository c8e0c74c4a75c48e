/*
 * Keeps the registry of screens by name and opens, closes and unloads them. OnStart registers the
 * screens already in the scene; opening an unregistered name goes through Load, which instantiates
 * the template, moves it to its layer's root and hands it back to be opened and registered. A
 * closed screen stays registered for quick reopening until LifeTick's countdown or a low-memory
 * signal unloads it. Init has to run before OnStart, because screens take their sizes from the
 * canvas it finds.
 */
#include "game/ui/UIManager.h"

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/rx/Scheduler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/shell/GameContext.h"
#include "game/ui/ScreenNavigation.h"

namespace ferngrit {

UIManager::~UIManager() {
    *alive_ = false;
}

// Load completions and destroy callbacks can arrive after this point; the cleared flag makes them
// return without touching the manager.
void UIManager::OnDestroy() {
    *alive_ = false;
    uilifeDisposable.Dispose();
    lowMemory_.Dispose();
    navigation_.reset();
}

void UIManager::Read(const fg::FieldReader& reader) {
    reader.Get("mainCanvas", mainCanvasName);
    reader.Get("baseRoot", baseRootName);
    reader.Get("propRoot", propRootName);
    reader.Get("guideRoot", guideRootName);
    reader.Get("loadingMask", loadingMaskName);
}

fg::GameObject* UIManager::FindObject(const std::string& name) const {
    fg::Scene* s = gameObject()->scene();
    // An empty name gives null without a log line, unlike a name the scene does not hold.
    if (!s || name.empty()) return nullptr;
    fg::GameObject* o = s->Root()->FindDeep(name);
    if (!o) fg::log::Error("UIManager: the scene has no object named {}", name);
    return o;
}

void UIManager::Init() {
    fg::GameObject* canvasObject = FindObject(mainCanvasName);
    mainCanvas = canvasObject ? canvasObject->GetComponent<fg::Canvas>() : nullptr;
    baseRoot = FindObject(baseRootName);
    propRoot = FindObject(propRootName);
    guideRoot = FindObject(guideRootName);
    loadingMask = FindObject(loadingMaskName);
    if (loadingMask) {
        loadingMask->SetActive(true);
        loadingMaskImage = loadingMask->GetComponent<fg::Image>();
        loadingMaskTextObject = loadingMask->Find("Text");
    }
    SetLoadingMask(false);
}

void UIManager::OnStart() {
    allUIBase.clear();
    fg::Scene* s = gameObject()->scene();
    std::vector<UIBase*> present;
    if (s) present = s->Root()->GetComponentsInChildren<UIBase>(true);
    for (UIBase* screen : present) {
        // Set before Init, which reads the screen and canvas widths through it.
        screen->uIManager = this;
        screen->Init();
        if (screen->isOpening) screen->OnOpen();
        fg::log::Info("初始化UI: {}", screen->ClassName());
        Register(screen->ClassName(), screen);
    }
    if (context && context->scheduler)
        uilifeDisposable = context->scheduler->Interval(1.0).Subscribe([this] { LifeTick(); });
    if (context && context->input)
        lowMemory_ = context->input->OnLowMemory().Subscribe([this](const fg::Unit&) { ReleaseClosed(); });
    navigation_ = std::make_shared<ScreenNavigation>(*this);
    navigation_->Start();
    // A second pass, because navigation_ did not exist while the screens were being initialised
    // above.
    for (UIBase* screen : present)
        if (screen->isOpening) navigation_->Opened(screen);
}

// Falls back in steps: the measured canvas size once an output size is known, then the reference
// resolution, then 1920.
float UIManager::CanvasWidth() const {
    if (mainCanvas && mainCanvas->ScreenWidth() > 0) return mainCanvas->Size().x;
    return mainCanvas ? mainCanvas->referenceResolution.x : 1920.0f;
}

int UIManager::ScreenWidth() const {
    if (mainCanvas && mainCanvas->ScreenWidth() > 0) return mainCanvas->ScreenWidth();
    return context ? context->screenWidth : 1280;
}

// The mask object itself stays active from Init on; only its raycast blocking and its text are
// switched. maskActive_ keeps the state even when the scene has no mask.
void UIManager::SetLoadingMask(bool active) {
    maskActive_ = active;
    if (loadingMaskImage) loadingMaskImage->SetRaycastTarget(active);
    if (loadingMaskTextObject) loadingMaskTextObject->SetActive(active);
}

void UIManager::Register(const std::string& name, UIBase* screen) {
    for (auto& entry : allUIBase) {
        if (entry.first == name) {
            // A name has one entry: a later screen of the same name replaces the pointer and keeps
            // the position in the list.
            entry.second = screen;
            return;
        }
    }
    allUIBase.emplace_back(name, screen);
    // The screen's object may outlive the manager, so the callback checks this flag before using
    // `this`.
    std::weak_ptr<bool> alive = alive_;
    screen->gameObject()->OnDestroyed([this, alive, screen] {
        if (alive.lock() && *alive.lock()) Unregister(screen);
    });
}

void UIManager::Unregister(UIBase* screen) {
    // Matched by pointer, not by name, so a screen already replaced under its name cannot remove
    // its successor.
    std::erase_if(allUIBase, [screen](const auto& e) { return e.second == screen; });
}

UIBase* UIManager::GetWindows(const std::string& screen) const {
    for (const auto& [name, s] : allUIBase)
        if (name == screen) return s;
    return nullptr;
}

void UIManager::OpenWindows(const std::string& screen) {
    // The open runs on subscription, so even this empty observer is needed to make it happen.
    OpenWindowsAsync(screen).Subscribe([](UIBase* const&) {});
}

fg::Observable<UIBase*> UIManager::OpenWindowsAsync(const std::string& screen) {
    std::weak_ptr<bool> alive = alive_;
    return fg::Observable<UIBase*>([this, alive, screen](std::function<void(UIBase* const&)> observer) {
        if (!alive.lock() || !*alive.lock()) return fg::Subscription{};
        if (UIBase* s = GetWindows(screen)) {
            // The observer gets the screen before OnOpen, so a caller can hand it data that OnOpen
            // then uses. The load path below keeps the same order.
            observer(s);
            s->OnOpen();
            if (navigation_) navigation_->Opened(s);
            return fg::Subscription{};
        }
        Load(screen, [this, screen, observer](UIBase* s) {
            observer(s);
            s->OnOpen();
            Register(screen, s);
            if (navigation_) navigation_->Opened(s);
        });
        return fg::Subscription{};
    });
}

void UIManager::Load(const std::string& screen, std::function<void(UIBase*)> done) {
    fg::AssetStore* assets = context ? context->assets : nullptr;
    fg::Scene* s = gameObject()->scene();
    // On this failure the mask is not raised and `done` is not called, so the observer hears
    // nothing.
    if (!assets || !s || !assets->Has(fg::AssetStore::Kind::Template, screen)) {
        fg::log::Error("UIManager: no screen template named {}; the screen does not open", screen);
        return;
    }
    // Raised before the request, so a completion lowers it afterwards however soon it comes.
    SetLoadingMask(true);
    std::weak_ptr<bool> alive = alive_;
    assets->InstantiateAsync(screen, *s, baseRoot, [this, alive, screen, done](fg::GameObject* instance) {
        if (!alive.lock() || !*alive.lock()) return;
        UIBase* ui = instance ? instance->GetComponent<UIBase>() : nullptr;
        if (!ui) {
            fg::log::Error("UIManager: the template {} has no screen component", screen);
            if (instance) instance->scene()->Destroy(instance);
            SetLoadingMask(false);
            return;
        }
        ui->loadedByStore = true;
        // MainUI and BaseUI screens share baseRoot; PopUI goes to propRoot and GuideUI to
        // guideRoot.
        fg::GameObject* layerRoot = ui->uIType == UIType::PopUI     ? propRoot
                                    : ui->uIType == UIType::GuideUI ? guideRoot
                                                                    : baseRoot;
        if (layerRoot && instance->parent() != layerRoot) instance->SetParent(layerRoot, false);
        ui->uIManager = this;
        ui->Init();
        // Subscribers see the screen initialised and in its layer, but not yet opened or
        // registered.
        LoadedAsync.OnNext(ui);
        SetLoadingMask(false);
        done(ui);
    });
}

UIBase* UIManager::CloseWindows(const std::string& screen) {
    UIBase* s = GetWindows(screen);
    if (!s) {
        fg::log::Error("{} 此字段UI没有在字典中存在", screen);
        return nullptr;
    }
    s->OnClose();
    return s;
}

std::string UIManager::GetCurrentPanel() const {
    if (!baseRoot || baseRoot->ChildCount() == 0) return "";
    return baseRoot->Child(baseRoot->ChildCount() - 1)->name();
}

void UIManager::LifeTick() {
    // Works on a copy, because Unload erases from allUIBase and would invalidate a loop over it.
    forUIArray.clear();
    for (auto& [name, s] : allUIBase) forUIArray.push_back(s);
    for (UIBase* s : forUIArray) {
        if (s->isOpening || s->uIType == UIType::MainUI) continue;
        s->currentLifeTime -= 1;
        // With the default lifeTime of 120 and one tick a second, a closed screen is unloaded
        // about two minutes after closing; the tick that takes the count from 1 to 0 does it.
        if (s->currentLifeTime > 0) continue;
        Unload(s);
    }
}

void UIManager::Unload(UIBase* s) {
    // Leaves the registry first, so GetWindows cannot return a screen whose object is about to be
    // destroyed.
    Unregister(s);
    if (s->loadedByStore) {
        // Copied before Destroy, since the name is still needed for the release and the screen may
        // be gone by then.
        std::string name = s->ClassName();
        s->gameObject()->scene()->Destroy(s->gameObject());
        if (context && context->assets) context->assets->Release(name);
    }
}

// Applies LifeTick's exemptions for open and MainUI screens but ignores the remaining life time.
// Candidates are collected first, because Unload changes allUIBase.
void UIManager::ReleaseClosed() {
    forUIArray.clear();
    for (auto& [name, s] : allUIBase)
        if (!s->isOpening && s->uIType != UIType::MainUI) forUIArray.push_back(s);
    for (UIBase* s : forUIArray) Unload(s);
    fg::log::Info("low memory: {} closed screens released", forUIArray.size());
}

// Layer order decides before sibling order: an open guide wins over a popup, and a popup over a
// base screen.
UIBase* UIManager::TopScreen() const {
    if (UIBase* guide = TopScreenOf(guideRoot)) return guide;
    return TopScreenBelowGuide();
}

UIBase* UIManager::TopScreenBelowGuide() const {
    if (UIBase* pop = TopScreenOf(propRoot)) return pop;
    return TopScreenOf(baseRoot);
}

UIBase* UIManager::TopScreenOf(fg::GameObject* root) const {
    if (root == nullptr) return nullptr;
    // Counts down from the last child without the unsigned index wrapping: three children give 2,
    // 1, 0, and none skips the loop.
    for (size_t i = root->ChildCount(); i-- > 0;) {
        fg::GameObject* child = root->Child(i);
        UIBase* s = child->GetComponent<UIBase>();
        // Closed screens remain children of the root, so isOpening has to be checked; an object
        // awaiting destruction is passed over too.
        if (s && s->isOpening && child->activeInHierarchy() && !child->IsDestroyPending()) return s;
    }
    return nullptr;
}

std::vector<std::string> UIManager::OpenScreens() const {
    std::vector<std::string> out;
    // Names come out in registration order, which says nothing about which screen is on top.
    for (const auto& [name, s] : allUIBase)
        if (s->isOpening) out.push_back(name);
    return out;
}

}  // namespace ferngrit
