#pragma once
// The registry of screens: opens, closes and finds them by class name, loads a screen's template on its
// first open (under the loading mask) and unloads it after it has stayed closed for its life time.
//
// Template fields (names of objects in the scene): "mainCanvas", "baseRoot", "propRoot", "guideRoot",
// "loadingMask".
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Subscription.h"
#include "game/shell/ServiceBase.h"
#include "game/ui/UIBase.h"

namespace fg {
class Canvas;
class GameObject;
class Image;
}  // namespace fg

namespace ferngrit {

class ScreenNavigation;

class UIManager : public ManagerBase {
    FG_COMPONENT(UIManager)
  public:
    UIManager() = default;
    UIManager(const UIManager& other)
        : ManagerBase(other),
          mainCanvasName(other.mainCanvasName),
          baseRootName(other.baseRootName),
          propRootName(other.propRootName),
          guideRootName(other.guideRootName),
          loadingMaskName(other.loadingMaskName) {}
    ~UIManager() override;

    void Read(const fg::FieldReader& reader) override;
    void Init() override;
    void OnStart() override;
    void OnDestroy() override;

    void OpenWindows(const std::string& screen);
    // Opens the screen when subscribed; the subscriber gets it before its OnOpen runs.
    fg::Observable<UIBase*> OpenWindowsAsync(const std::string& screen);
    UIBase* CloseWindows(const std::string& screen);
    UIBase* GetWindows(const std::string& screen) const;
    std::string GetCurrentPanel() const;

    template <typename T>
    void OpenWindows() {
        OpenWindows(T::kTypeName);
    }
    template <typename T>
    fg::Observable<T*> OpenWindowsAsync() {
        auto source = OpenWindowsAsync(T::kTypeName);
        return fg::Observable<T*>([source](std::function<void(T* const&)> o) {
            return source.Subscribe([o](UIBase* const& s) { o(dynamic_cast<T*>(s)); });
        });
    }
    template <typename T>
    T* CloseWindows() {
        return dynamic_cast<T*>(CloseWindows(T::kTypeName));
    }
    template <typename T>
    T* GetWindows() const {
        return dynamic_cast<T*>(GetWindows(T::kTypeName));
    }

    void SetLoadingMask(bool active);
    bool LoadingMaskActive() const { return maskActive_; }
    // One tick of the life timer (every second of scaled time).
    void LifeTick();
    // Unloads every closed screen that may be unloaded at once (the system is short of memory).
    void ReleaseClosed();
    // The open screen drawn over all others (guide, then pop-up, then base layer; the last opened first).
    UIBase* TopScreen() const;
    // The same below the guide's layer: the guide lies over the play screen and leaves it the keys.
    UIBase* TopScreenBelowGuide() const;
    ScreenNavigation* Navigation() const { return navigation_.get(); }
    int ScreenWidth() const;
    // The main canvas's width in canvas units (its reference width before the first layout).
    float CanvasWidth() const;

    // The registry in registration order, and which screens are open.
    const std::vector<std::pair<std::string, UIBase*>>& Registered() const { return allUIBase; }
    std::vector<std::string> OpenScreens() const;

    std::string mainCanvasName = "Canvas";
    std::string baseRootName = "BaseRoot";
    std::string propRootName = "PopRoot";
    std::string guideRootName = "GuideRoot";
    std::string loadingMaskName = "LoadingMask";

    fg::Canvas* mainCanvas = nullptr;
    fg::GameObject* baseRoot = nullptr;
    fg::GameObject* propRoot = nullptr;
    fg::GameObject* guideRoot = nullptr;
    fg::GameObject* loadingMask = nullptr;
    fg::Image* loadingMaskImage = nullptr;
    fg::GameObject* loadingMaskTextObject = nullptr;
    fg::Subject<UIBase*> LoadedAsync;
    std::vector<std::pair<std::string, UIBase*>> allUIBase;
    std::vector<UIBase*> forUIArray;
    fg::Subscription uilifeDisposable;

  private:
    UIBase* TopScreenOf(fg::GameObject* root) const;  // the last opened screen on one layer
    void Register(const std::string& name, UIBase* screen);
    void Unregister(UIBase* screen);
    void Load(const std::string& screen, std::function<void(UIBase*)> done);
    fg::GameObject* FindObject(const std::string& name) const;
    void Unload(UIBase* screen);
    bool maskActive_ = false;
    std::shared_ptr<ScreenNavigation> navigation_;  // made at OnStart, never shared with a copy
    fg::Subscription lowMemory_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ferngrit
