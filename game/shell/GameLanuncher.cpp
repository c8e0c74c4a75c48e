/*
 * Takes the game from its first frame to the ready signal. StartUp settles the context, language
 * and camera, then Registration initialises services and scene managers in fixed orders and
 * subscribes Poll to the scheduler. Poll recounts finished loads on each update; when none is
 * missing it runs Start through the callback it was given and notifies subscribers. Lookups by
 * class name search the same two ordered lists that the loading steps walk.
 */
#include "game/shell/GameLanuncher.h"

#include "game/shell/LanguageChoice.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBoundaries.h"
#include "engine/render/CameraFollow.h"
#include "engine/rx/Scheduler.h"
#include "engine/time/FrameLoop.h"
#include "game/shell/GlobalEvent.h"
#include "game/shell/LanguageService.h"

namespace ferngrit {

GameLanuncher* GameLanuncher::ins = nullptr;

GameLanuncher::GameLanuncher() = default;

// Copies just the configuration. Services, context, subscription and progress start fresh, so a
// copy runs its own start-up and needs a context from the scene or SetOwnedContext.
GameLanuncher::GameLanuncher(const GameLanuncher& other)
    : fg::Component(other),
      serviceFactories(other.serviceFactories),
      managerOrder(other.managerOrder),
      onRegistered(other.onRegistered),
      initFacade(other.initFacade),
      initLoadingBar(other.initLoadingBar),
      showStalled(other.showStalled),
      language(other.language) {}

// The polling callback captures this, so it must be cancelled before the object goes. The check on
// ins keeps a launcher that has since taken over registered.
GameLanuncher::~GameLanuncher() {
    asyncLoadIDisposable.Dispose();
    if (ins == this) ins = nullptr;
}

void GameLanuncher::OnDestroy() {
    asyncLoadIDisposable.Dispose();
    if (ins == this) ins = nullptr;
}

void GameLanuncher::Read(const fg::FieldReader& reader) {
    std::string name;
    if (reader.Get("language", name)) {
        if (auto l = LanguageFromName(name))
            language = *l;
        else
            reader.Fail("language", "expected EN or CN");
    }
}

void GameLanuncher::StartUp() {
    if (started_) return;
    // Set before anything can fail: WantsUpdate then turns false, so a missing context is reported
    // once and not retried every frame.
    started_ = true;
    ins = this;
    fg::log::Info("该版本为Google");

    fg::Scene* s = scene();
    context_ = s ? s->Service<GameContext>() : nullptr;
    if (!context_) context_ = ownContext_.get();
    if (!context_) {
        fg::log::Error("GameLanuncher: no GameContext (BootGame gives one); nothing starts");
        return;
    }
    // With settings present, the choice replaces whatever language Read took from the template.
    if (context_->settings) {
        LanguageChoice choice = ChooseLanguage(*context_->settings);
        language = choice.language;
        if (choice.fromSystem)
            fg::log::Info("language: {} from the system's locales", language == Language::CN ? "CN" : "EN");
    }
    if (context_->loop) context_->loop->SetTargetFrameRate(60);

    if (s) {
        mainCamera = s->Root()->GetComponentInChildren<fg::Camera>(true);
        cameraFollow = mainCamera ? mainCamera->gameObject()->GetComponent<fg::CameraFollow>() : nullptr;
    }
    globalEvent = &GlobalEvent::Ins();

    // Start is handed over as a callback and runs from Poll after loading, whereas the facade and
    // loading bar hooks run right after registration.
    Registration([this] { Start(); });

    if (initFacade) initFacade(*this);
    if (initLoadingBar) initLoadingBar(*this);
}

void GameLanuncher::Registration(CallBack<> done) {
    allProgramLoadDone = false;
    allServices.clear();
    for (auto& factory : serviceFactories) {
        std::unique_ptr<ServiceBase> service = factory();
        if (!service) continue;
        // The context is set and the entry listed before Init, so Init can use the context and
        // look up itself and earlier services, but not later ones.
        service->context = context_;
        std::string name = service->ClassName();
        fg::log::Info("初始化服务: {}", name);
        allServices.emplace_back(name, std::move(service));
        allServices.back().second->Init();
    }

    allManagers.clear();
    std::vector<ManagerBase*> found;
    if (scene()) found = scene()->Root()->GetComponentsInChildren<ManagerBase>(true);
    // managerOrder decides the order, not the scene tree. Of several managers with one name the
    // first found wins, and a name without a manager is left out, so it does not count towards the
    // loading total.
    for (const std::string& name : managerOrder) {
        ManagerBase* manager = nullptr;
        for (ManagerBase* m : found) {
            if (m->ClassName() != name) continue;
            if (manager) {
                fg::log::Error("GameLanuncher: a second {} in the scene is not registered", name);
                continue;
            }
            manager = m;
        }
        if (!manager) {
            fg::log::Error("GameLanuncher: the scene has no {}", name);
            continue;
        }
        manager->context = context_;
        manager->Init();
        fg::log::Info("初始化管理器: {}", name);
        allManagers.emplace_back(name, manager);
        // The entry is nulled, not erased, so code walking allManagers must test the pointer. A
        // manager destroyed during loading still counts in the total and is listed by NotDone.
        manager->gameObject()->OnDestroyed([this, manager] {
            for (auto& entry : allManagers)
                if (entry.second == manager) entry.second = nullptr;
        });
    }
    if (onRegistered) onRegistered(*this);

    // Without a scheduler nothing polls, so Start is not reached.
    if (context_->scheduler)
        asyncLoadIDisposable = context_->scheduler->EveryUpdate().Subscribe([this, done] { Poll(done); });
}

void GameLanuncher::Poll(CallBack<> done) {
    serviceAsyncLoadDoneCount = 0;
    managerAsyncLoadDoneCount = 0;
    for (auto& [name, s] : allServices)
        if (s->AsyncLoadDone()) ++serviceAsyncLoadDoneCount;
    for (auto& [name, m] : allManagers)
        if (m && m->asyncLoadDone) ++managerAsyncLoadDoneCount;
    int total = static_cast<int>(allServices.size() + allManagers.size());
    int doneCount = serviceAsyncLoadDoneCount + managerAsyncLoadDoneCount;
    // With 12 services and 3 of 5 managers done this is 15 / 17, about 0.88; an empty total counts
    // as complete.
    baseLoadingProgress = total > 0 ? static_cast<float>(doneCount) / static_cast<float>(total) : 1.0f;
    if (doneCount < total) {
        // Unscaled time keeps the stall limit independent of the game's time scale.
        if (context_->loop) loadingSeconds_ += context_->loop->Time().unscaledDeltaTime;
        if (!stallReported_ && loadingSeconds_ >= kStallReportSeconds) ReportStall();
        return;
    }
    fg::log::Info("所有服务/管理器的异步加载完成");
    // OnStart calls come first, so subscribers see started objects and the ready flag set.
    // Disposing then ends the polling, so this branch is not repeated.
    done();
    allProgramLoadDone = true;
    asyncLoadedSubject->OnNext(true);
    asyncLoadIDisposable.Dispose();
}

void GameLanuncher::ReportStall() {
    stallReported_ = true;
    std::string names;
    for (const std::string& n : NotDone()) names += (names.empty() ? "" : ", ") + n;
    fg::log::Error("GameLanuncher: still loading after {} seconds: {}", kStallReportSeconds, names);
    if (showStalled) showStalled(*this, names);
}

std::vector<std::string> GameLanuncher::NotDone() const {
    std::vector<std::string> out;
    for (auto& [name, s] : allServices)
        if (!s->AsyncLoadDone()) out.push_back(name);
    for (auto& [name, m] : allManagers)
        if (!m || !m->asyncLoadDone) out.push_back(name);
    return out;
}

void GameLanuncher::Start() {
    // Services start before managers, so a manager's OnStart can rely on started services.
    for (auto& [name, s] : allServices) s->OnStart();
    for (auto& [name, m] : allManagers)
        if (m) m->OnStart();
}

ServiceBase* GameLanuncher::FindService(const std::string& className) const {
    for (auto& [name, s] : allServices)
        if (name == className) return s.get();
    return nullptr;
}

ManagerBase* GameLanuncher::FindManager(const std::string& className) const {
    for (auto& [name, m] : allManagers)
        if (name == className) return m;
    return nullptr;
}

void GameLanuncher::ReportMissingService() {
    fg::log::Error("获取服务失败 字典中无该服务存在");
}
void GameLanuncher::ReportMissingManager() {
    fg::log::Error("获取管理器失败 字典中无该服务存在");
}

// Covers services alone, as of the last poll: 9 of 12 gives 0.75. Unlike baseLoadingProgress, an
// empty list gives 0.
float GameLanuncher::GetAsyncLoadProgress() const {
    return allServices.empty()
               ? 0.0f
               : static_cast<float>(serviceAsyncLoadDoneCount) / static_cast<float>(allServices.size());
}

// Goes through the follow component when there is one and moves the camera object directly
// otherwise.
void GameLanuncher::CaemraToTarget(fg::Vec2 position) {
    if (cameraFollow)
        cameraFollow->MoveTo(position);
    else if (mainCamera)
        mainCamera->gameObject()->SetPosition(position);
}

void GameLanuncher::SetCameraNumericBoundaries(float top, float bottom) {
    if (!cameraFollow) return;
    if (auto* bounds = cameraFollow->gameObject()->GetComponent<fg::CameraBoundaries>())
        bounds->SetTopBottom(top, bottom);
}

}  // namespace ferngrit
