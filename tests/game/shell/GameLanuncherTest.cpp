/*
 * Drives the launcher through StartUp and the frames after it, and checks the start sequence, the
 * progress figures, the lookups and the loading bar. The fixture builds a scene with five managers
 * and one service per load-frame count; they write to one shared log, so the order across services
 * and managers can be compared as a single list. A test calls Build, adds what else it needs,
 * calls StartUp, then steps the kit's frames. The Inits run inside StartUp, while load completion,
 * the OnStart calls and the finished signal come only with later frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boot/Game.h"
#include "game/boot/ServiceList.h"
#include "game/flow/GameService.h"
#include "game/shell/GameLanuncher.h"
#include "game/shell/GameTestKit.h"
#include "game/shell/ServiceBase.h"
#include "game/ui/UIManager.h"
#include "game/ui/UI_LoadingMenu.h"

namespace ferngrit {
namespace {

using testing::GameTestKit;

// Records its lifecycle calls; with `loadFrames` > 0 it stays loading for that many frames, with -1 forever.
class RecordingService : public ServiceBase {
  public:
    RecordingService(std::string name, std::vector<std::string>& log, int loadFrames = 0)
        : name_(std::move(name)), log_(log), loadFrames_(loadFrames) {}
    std::string ClassName() const override { return name_; }
    void Init() override {
        auto* l = GameLanuncher::Ins();
        // The suffix records whether the launcher can already find this object while its Init
        // runs. For services the tests expect "registered", for managers "unregistered", so it
        // pins down on which side of Init each kind is entered.
        log_.push_back("Init " + name_ + (l->FindService(name_) == this ? " registered" : " unregistered"));
        // With 0 the load flag is left alone, and the tests expect such a service to count as done
        // at the first poll. With -1 the flag is cleared and no subscription is made, so nothing
        // sets it again.
        if (loadFrames_ != 0) {
            asyncLoadDone = false;
            if (loadFrames_ > 0)
                sub_ = context->scheduler->EveryUpdate().Subscribe([this] {
                    // Counts down once per update: a start value of 2 becomes 1 in the first frame
                    // and 0 in the second, which sets the flag. The subscription then ends itself,
                    // so the counter doesn't run on below zero.
                    if (--loadFrames_ == 0) {
                        asyncLoadDone = true;
                        sub_.Dispose();
                    }
                });
        }
    }
    void OnStart() override {
        // The suffix shows that allProgramLoadDone is still false while the OnStart calls run; a
        // launcher that set it earlier would log " done" and fail the order test.
        log_.push_back("OnStart " + name_ +
                       (GameLanuncher::Ins()->allProgramLoadDone ? " done" : " loading"));
    }

  private:
    std::string name_;
    std::vector<std::string>& log_;
    int loadFrames_;
    fg::Subscription sub_;
};

// Manager counterpart of RecordingService. It leaves its load flag untouched, so in these tests
// only services can hold the loading back.
class RecordingManager : public ManagerBase {
    FG_COMPONENT(RecordingManager)
  public:
    std::string ClassName() const override { return name; }
    void Init() override {
        log->push_back("Init " + name +
                       (GameLanuncher::Ins()->FindManager(name) ? " registered" : " unregistered"));
    }
    void OnStart() override {
        log->push_back("OnStart " + name + (GameLanuncher::Ins()->allProgramLoadDone ? " done" : " loading"));
    }
    // AddComponent takes no arguments here, so the name and the log are filled in afterwards. Both
    // must be set before StartUp, because Init uses the name as lookup key and writes through the
    // pointer.
    std::string name;
    std::vector<std::string>* log = nullptr;
};

struct LauncherFixture : ::testing::Test {
    GameTestKit kit;
    std::vector<std::string> log;
    GameLanuncher* launcher = nullptr;

    // Takes one entry per service: {0, 2, 0} makes S1, S2 and S3, of which S2 loads for two
    // frames. The five managers are added whatever the list holds, so an empty list still gives a
    // launcher with work to do. StartUp is left to the test, which may first add factories, a bar
    // or another manager.
    void Build(std::vector<int> serviceLoadFrames) {
        fg::GameObject* root = kit.scene.CreateObject("GameScene");
        launcher = root->AddComponent<GameLanuncher>();
        launcher->managerOrder = GameManagerOrder();
        InstallLoadingBar(*launcher);
        for (size_t i = 0; i < serviceLoadFrames.size(); ++i) {
            std::string name = "S" + std::to_string(i + 1);
            int frames = serviceLoadFrames[i];
            // The factory runs later, in StartUp, so the name and frame count are captured by
            // value; the loop variables are gone by then.
            launcher->serviceFactories.push_back(
                [this, name, frames] { return std::make_unique<RecordingService>(name, log, frames); });
        }
        // Scene order differs from the registration order on purpose.
        for (const char* name :
             {"UIManager", "BackGroupManager", "PoolManager", "MapManager", "PlayerManager"}) {
            auto* m = kit.scene.CreateObject(name, root)->AddComponent<RecordingManager>();
            m->name = name;
            m->log = &log;
        }
    }
};

TEST_F(LauncherFixture, InitsRunInOrderThenEveryOnStartBeforeTheSignal) {
    fg::log::Capture capture;
    Build({0, 2, 0});
    std::vector<std::string> signal;
    launcher->StartUp();
    launcher->SubAsyncLoaded().Subscribe([&](const bool& v) {
        signal.push_back(v ? "true" : "false");
        log.push_back("signal");
    });

    // The managers appear in the order of managerOrder and not in scene order, where UIManager
    // comes first. No OnStart line may be here yet, since no frame has run.
    std::vector<std::string> inits = {"Init S1 registered",
                                      "Init S2 registered",
                                      "Init S3 registered",
                                      "Init BackGroupManager unregistered",
                                      "Init MapManager unregistered",
                                      "Init PlayerManager unregistered",
                                      "Init PoolManager unregistered",
                                      "Init UIManager unregistered"};
    EXPECT_EQ(log, inits);
    EXPECT_TRUE(capture.HasInfo("该版本为Google"));
    EXPECT_TRUE(capture.HasInfo("初始化服务: S2"));
    EXPECT_TRUE(capture.HasInfo("初始化管理器: PoolManager"));

    kit.Frame();  // S2 still loading
    EXPECT_FALSE(launcher->allProgramLoadDone);
    // Three services and five managers make eight objects, and only S2 is unfinished, hence 7/8.
    // The other figure matches the services alone, two of three.
    EXPECT_FLOAT_EQ(launcher->LoadingProgress(), 7.0f / 8.0f);
    EXPECT_FLOAT_EQ(launcher->GetAsyncLoadProgress(), 2.0f / 3.0f);
    EXPECT_FALSE(capture.HasLine("所有服务/管理器的异步加载完成"));

    kit.Frames(2);
    EXPECT_TRUE(launcher->allProgramLoadDone);
    EXPECT_FLOAT_EQ(launcher->LoadingProgress(), 1.0f);
    // The full log is compared, so this also proves that no Init runs twice and that the signal
    // comes after the last OnStart.
    std::vector<std::string> expected = inits;
    for (const char* s :
         {"OnStart S1 loading", "OnStart S2 loading", "OnStart S3 loading",
          "OnStart BackGroupManager loading", "OnStart MapManager loading", "OnStart PlayerManager loading",
          "OnStart PoolManager loading", "OnStart UIManager loading", "signal"})
        expected.push_back(s);
    EXPECT_EQ(log, expected);
    EXPECT_EQ(signal, std::vector<std::string>{"true"});

    // Nothing more: the poll has ended and a late subscriber hears nothing.
    int late = 0;
    // Subscribing after completion doesn't replay the signal. Code that may arrive late has to
    // look at allProgramLoadDone instead.
    launcher->SubAsyncLoaded().Subscribe([&] { ++late; });
    kit.Frames(3);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(log.size(), expected.size());
}

// A plain class with the three lifecycle members, hosted under its name.
struct PlainService {
    bool asyncLoadDone = true;
    int inits = 0, starts = 0;
    void Init() {
        ++inits;
        // Init clears the flag and nothing in the class sets it again, so the test decides when
        // loading ends. The host has to pass on the current value of the flag, not a copy taken at
        // Init.
        asyncLoadDone = false;
    }
    void OnStart() { ++starts; }
};

TEST_F(LauncherFixture, AHostedPlainServiceTakesPartInTheOrderAndTheLoading) {
    Build({});
    launcher->serviceFactories.push_back(
        [] { return std::make_unique<ServiceHost<PlainService>>("BMSService"); });
    launcher->StartUp();
    auto* host = dynamic_cast<ServiceHost<PlainService>*>(launcher->FindService("BMSService"));
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->service.inits, 1);
    kit.Frames(2);
    EXPECT_FALSE(launcher->allProgramLoadDone);
    host->service.asyncLoadDone = true;
    kit.Frame();
    EXPECT_TRUE(launcher->allProgramLoadDone);
    EXPECT_EQ(host->service.starts, 1);
}

TEST_F(LauncherFixture, AllDoneAtTheFirstPollGoesStraightToOne) {
    Build({0, 0});
    launcher->StartUp();
    // StartUp alone reports no progress even though nothing is left to load; the first frame's
    // poll moves it from 0 to 1.
    EXPECT_FLOAT_EQ(launcher->LoadingProgress(), 0.0f);
    kit.Frame();
    EXPECT_FLOAT_EQ(launcher->LoadingProgress(), 1.0f);
    EXPECT_TRUE(launcher->allProgramLoadDone);
}

TEST_F(LauncherFixture, LookupsOfUnregisteredClassesLogTheirLines) {
    Build({0});
    launcher->StartUp();
    kit.Frame();
    // Capturing starts after the launch has finished, so the error lines checked below can only
    // come from the lookups.
    fg::log::Capture capture;
    EXPECT_EQ(launcher->GetService<GameService>(), nullptr);
    EXPECT_TRUE(capture.HasError("获取服务失败 字典中无该服务存在"));
    // Registered under the name, but not of the class asked for.
    EXPECT_EQ(launcher->GetManager<UIManager>(), nullptr);
    EXPECT_TRUE(capture.HasError("获取管理器失败 字典中无该服务存在"));

    // A manager whose object was destroyed is no longer found.
    ManagerBase* pool = launcher->FindManager("PoolManager");
    ASSERT_NE(pool, nullptr);
    // Destruction is deferred: the kit flushes destroyed objects in its EndFrame phase, which is
    // why a frame runs before the second lookup.
    kit.scene.Destroy(pool->gameObject());
    kit.Frame();
    EXPECT_EQ(launcher->FindManager("PoolManager"), nullptr);
}

TEST_F(LauncherFixture, ADuplicateManagerIsNotRegistered) {
    Build({0});
    auto* extra =
        kit.scene.CreateObject("MapManager2", kit.scene.Root()->Child(0))->AddComponent<RecordingManager>();
    // The object is called MapManager2, but the launcher goes by ClassName, which returns this
    // name, and so the two managers collide.
    extra->name = "MapManager";
    extra->log = &log;
    fg::log::Capture capture;
    launcher->StartUp();
    EXPECT_TRUE(capture.HasError("a second MapManager"));
    EXPECT_EQ(launcher->Managers().size(), 5u);
    // The rejected manager must not be initialised either. Both would write the same line, so a
    // count of one shows that a single Init ran.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Init MapManager unregistered"), 1);
}

TEST_F(LauncherFixture, AStalledLoadIsReportedOnceAfterTenSecondsAndNothingStarts) {
    Build({0, -1});
    fg::GameObject* bar = kit.scene.CreateObject("UI_LoadingMenu", kit.scene.Root()->Child(0));
    auto* barText = kit.scene.CreateObject("Text", bar)->AddComponent<fg::Text>();
    bar->AddComponent<UI_LoadingMenu>();
    launcher->StartUp();
    fg::log::Capture capture;
    // 19 frames of 0.5 s make 9.5 s, just under the limit. The next ten reach 14.5 s, well past
    // it, so a report repeated on each later poll would show up in the count.
    kit.Frames(19, 0.5f);
    EXPECT_FALSE(capture.HasLine("still loading"));
    kit.Frames(10, 0.5f);
    ASSERT_EQ(
        std::count_if(capture.Errors().begin(), capture.Errors().end(),
                      [](const std::string& l) { return l.find("still loading") != std::string::npos; }),
        1);
    EXPECT_TRUE(capture.HasError("S2"));
    // The comma matters: it looks for S1 as an entry in a list of names, as only unfinished
    // objects may be named.
    EXPECT_FALSE(capture.HasError("S1,"));
    EXPECT_EQ(launcher->NotDone(), std::vector<std::string>{"S2"});
    EXPECT_EQ(barText->text(), "Still loading: S2");
    EXPECT_FALSE(bar->IsDestroyPending());
    EXPECT_FALSE(launcher->allProgramLoadDone);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.rfind("OnStart", 0) == 0; }),
              0);
}

TEST_F(LauncherFixture, TheLoadingBarFollowsTheProgressAndRemovesItselfAtOne) {
    Build({0, 0, 3});
    fg::GameObject* bar = kit.scene.CreateObject("UI_LoadingMenu", kit.scene.Root()->Child(0));
    fg::GameObject* slider = kit.scene.CreateObject("Slider", bar);
    auto* fill = kit.scene.CreateObject("Fill", slider)->AddComponent<fg::Image>();
    // Starts the bar empty, so the 7/8 seen after the first frame must have been written by the
    // launch.
    fill->SetFillAmount(0);
    bar->AddComponent<UI_LoadingMenu>();
    launcher->StartUp();
    ASSERT_EQ(launcher->loadingMenu, bar->GetComponent<UI_LoadingMenu>());

    kit.Frame();
    EXPECT_FLOAT_EQ(fill->fillAmount(), 7.0f / 8.0f);
    EXPECT_FALSE(bar->IsDestroyPending());
    // The third service needs three updates: one ran above and two run here. The bar's object is
    // gone from the scene by the end of that last frame.
    kit.Frames(2);  // the third service finishes in the same frame's poll
    EXPECT_TRUE(launcher->allProgramLoadDone);
    EXPECT_EQ(kit.scene.Root()->FindDeep("UI_LoadingMenu"), nullptr);
}

}  // namespace
}  // namespace ferngrit
