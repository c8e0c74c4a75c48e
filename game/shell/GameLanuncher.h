#pragma once
// The launcher: creates the twelve services in their fixed order, registers the five managers, polls the
// loading each frame, starts everything in order and signals that the game is ready. Afterwards it answers
// the lookups GetService / GetManager.
//
// Template field: "language" ("EN" | "CN"; the "language" setting overrides it when a context has settings).
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Subscription.h"
#include "game/shell/CallBack.h"
#include "game/shell/GameContext.h"
#include "game/shell/Language.h"
#include "game/shell/ServiceBase.h"

namespace fg {
class Camera;
class CameraFollow;
}  // namespace fg

namespace ferngrit {

class GlobalEvent;
class SDKAnalytics;
class UI_LoadingMenu;

class GameLanuncher : public fg::Component {
    FG_COMPONENT(GameLanuncher)
  public:
    using ServiceFactory = std::function<std::unique_ptr<ServiceBase>()>;

    // Seconds of loading after which the objects not yet done are reported.
    static constexpr float kStallReportSeconds = 10.0f;

    GameLanuncher();
    GameLanuncher(const GameLanuncher& other);
    ~GameLanuncher() override;

    static GameLanuncher* ins;
    static GameLanuncher* Ins() { return ins; }

    void Read(const fg::FieldReader& reader) override;
    bool WantsUpdate() const override { return !started_; }
    void Update(const fg::FrameTime&) override { StartUp(); }
    void OnDestroy() override;

    // The start-up step (once; the first frame runs it when nobody called it before).
    void StartUp();

    template <typename T>
    T* GetService() const {
        ServiceBase* s = FindService(T::kClassName);
        T* t = s ? dynamic_cast<T*>(s) : nullptr;
        if (!t) ReportMissingService();
        return t;
    }
    template <typename T>
    T* GetManager() const {
        ManagerBase* m = FindManager(T::kTypeName);
        T* t = m ? dynamic_cast<T*>(m) : nullptr;
        if (!t) ReportMissingManager();
        return t;
    }
    // By class name (for stand-ins whose class comes later); nothing logs when absent.
    ServiceBase* FindService(const std::string& className) const;
    ManagerBase* FindManager(const std::string& className) const;

    float LoadingProgress() const { return baseLoadingProgress; }
    float GetAsyncLoadProgress() const;
    fg::Observable<bool> SubAsyncLoaded() { return asyncLoadedSubject->AsObservable(); }

    void CaemraToTarget(fg::Vec2 position);
    void SetCameraNumericBoundaries(float top, float bottom);

    // The registries in registration order.
    const std::vector<std::pair<std::string, std::unique_ptr<ServiceBase>>>& Services() const {
        return allServices;
    }
    const std::vector<std::pair<std::string, ManagerBase*>>& Managers() const { return allManagers; }
    // Objects not yet done at the last poll, by class name.
    std::vector<std::string> NotDone() const;

    // The fixed orders, given by the boot before StartUp (tests may give their own).
    std::vector<ServiceFactory> serviceFactories;
    std::vector<std::string> managerOrder;
    // The boot's hooks (game/boot). onRegistered runs after the services and managers are initialised and
    // before the facade: it fills every link between subsystems. initFacade is start-up step 7 (the ad and
    // analytics facade), initLoadingBar step 8; showStalled tells the loading bar what is still loading.
    CallBack<GameLanuncher&> onRegistered;
    CallBack<GameLanuncher&> initFacade;
    CallBack<GameLanuncher&> initLoadingBar;
    CallBack<GameLanuncher&, const std::string&> showStalled;
    // The engine pieces when the scene has no GameContext service (BootGame hands one over).
    void SetOwnedContext(std::unique_ptr<GameContext> context) { ownContext_ = std::move(context); }

    bool allProgramLoadDone = false;
    Language language = Language::EN;
    fg::Component* sDKManager = nullptr;  // the SDKManager facade, when the scene has one
    fg::Camera* mainCamera = nullptr;
    fg::CameraFollow* cameraFollow = nullptr;
    UI_LoadingMenu* loadingMenu = nullptr;
    GlobalEvent* globalEvent = nullptr;
    std::vector<std::pair<std::string, std::unique_ptr<ServiceBase>>> allServices;
    std::vector<std::pair<std::string, ManagerBase*>> allManagers;
    std::shared_ptr<fg::Subject<bool>> asyncLoadedSubject = std::make_shared<fg::Subject<bool>>();
    fg::Subscription asyncLoadIDisposable;
    int serviceAsyncLoadDoneCount = 0;
    int managerAsyncLoadDoneCount = 0;
    float baseLoadingProgress = 0;

    GameContext* Context() const { return context_; }
    SDKAnalytics* Analytics() const { return analytics.get(); }
    // Made by the facade's start-up step; shared so that this floor needs only its name.
    std::shared_ptr<SDKAnalytics> analytics;

  private:
    void Registration(CallBack<> done);
    void Poll(CallBack<> done);
    void Start();
    void ReportStall();
    static void ReportMissingService();
    static void ReportMissingManager();

    bool started_ = false;
    GameContext* context_ = nullptr;
    std::unique_ptr<GameContext> ownContext_;
    float loadingSeconds_ = 0;
    bool stallReported_ = false;
};

}  // namespace ferngrit
