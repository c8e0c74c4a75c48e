/*
 * Checks how the screen manager loads, opens, closes and unloads screens under the roots of a
 * canvas. SetUp builds that canvas by hand with the menu already in it, then Init and OnStart
 * register the menu; the other screens come from JSON templates and are ready one frame after they
 * are first opened. The recording screens write their lifecycle calls to the shared screenLog, so
 * a test clears it and then compares the exact order of calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "game/shell/GameTestKit.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPointerHandler.h"

namespace ferngrit {
namespace {

using testing::GameTestKit;

// Shared by all screens and outliving each test, so SetUp has to clear it.
std::vector<std::string> screenLog;

// Screens that record their lifecycle calls and hold one subscription while open.
template <typename Self>
class RecordingScreen : public UIBase {
  public:
    void Init() override {
        UIBase::Init();
        screenLog.push_back(ClassName() + " Init");
    }
    void OnOpen() override {
        UIBase::OnOpen();
        screenLog.push_back(ClassName() + " OnOpen");
        // The line logged when the subscription ends shows where in an open or close the group is
        // ended. The name is captured by value, so the callback does not reach back into a screen
        // that may be going away.
        comp.Add(
            fg::Subscription([name = ClassName()] { screenLog.push_back(name + " subscription ended"); }));
    }
    void OnClose() override {
        UIBase::OnClose();
        screenLog.push_back(ClassName() + " OnClose");
    }
};

class UI_Menu : public RecordingScreen<UI_Menu> {
    FG_COMPONENT(UI_Menu)
};
class UI_GameLose : public RecordingScreen<UI_GameLose> {
    FG_COMPONENT(UI_GameLose)
};
class UI_Confirm : public RecordingScreen<UI_Confirm> {
    FG_COMPONENT(UI_Confirm)
};

struct UIFixture : ::testing::Test {
    GameTestKit kit;
    UIManager* ui = nullptr;
    fg::GameObject* baseRoot = nullptr;
    fg::GameObject* popRoot = nullptr;
    fg::GameObject* mask = nullptr;
    UI_Menu* menu = nullptr;

    void SetUp() override {
        screenLog.clear();
        // Types named in a template must be registered before it is loaded. UI_Menu is built in
        // code below and needs no entry.
        fg::RegisterUiComponents(kit.registry);
        kit.registry.Register<UI_GameLose>();
        kit.registry.Register<UI_Confirm>();
        kit.Put(
            "templates/UI_GameLose.json",
            R"({"name": "UI_GameLose", "components": [{"type": "RectTransform"}, {"type": "UI_GameLose"}]})");
        // PopUI sends this screen to PopRoot; the UI_GameLose template sets no type and lands
        // under BaseRoot.
        kit.Put(
            "templates/UI_Confirm.json",
            R"({"name": "UI_Confirm", "components": [{"type": "RectTransform"}, {"type": "UI_Confirm", "uIType": "PopUI", "lifeTime": 5}]})");
        kit.context.screenWidth = 1000;

        fg::GameObject* canvas = kit.scene.CreateObject("Canvas");
        baseRoot = kit.scene.CreateObject("BaseRoot", canvas);
        popRoot = kit.scene.CreateObject("PopRoot", canvas);
        kit.scene.CreateObject("GuideRoot", canvas);
        mask = kit.scene.CreateObject("LoadingMask", canvas);
        mask->AddComponent<fg::Image>();
        kit.scene.CreateObject("Text", mask);
        fg::GameObject* menuObject = kit.scene.CreateObject("UI_Menu", baseRoot);
        menuObject->AddComponent<fg::RectTransform>();
        menu = menuObject->AddComponent<UI_Menu>();
        // Screens on the main layer are exempt from unloading, which the life time test relies on.
        menu->uIType = UIType::MainUI;
        menu->isOpening = true;

        ui = kit.scene.CreateObject("UIManager")->AddComponent<UIManager>();
        ui->context = &kit.context;
        // The canvas, the menu and the context must exist by now, since the manager picks up the
        // screens it finds in the scene.
        ui->Init();
        ui->OnStart();
    }
    bool MaskOn() const {
        // True only if the mask both blocks input and shows its text, so a false result means that
        // at least one of the two is off.
        return mask->GetComponent<fg::Image>()->raycastTarget() && mask->Find("Text")->activeSelf();
    }
};

TEST_F(UIFixture, ScreensInTheSceneAreRegisteredAtStart) {
    EXPECT_EQ(screenLog, (std::vector<std::string>{"UI_Menu Init", "UI_Menu OnOpen"}));
    EXPECT_EQ(ui->GetWindows("UI_Menu"), menu);
    EXPECT_FALSE(MaskOn());
    EXPECT_FLOAT_EQ(menu->PanelRect()->anchoredPosition().x, 0);
    // Parked past the canvas: at least 1.5 screen widths and beyond the right edge in canvas units.
    EXPECT_GE(menu->disablePosition.x, 1500);
    EXPECT_GE(menu->disablePosition.x, 2 * ui->CanvasWidth());
}

TEST_F(UIFixture, AFirstOpenLoadsInitsHandsOverThenOpens) {
    screenLog.clear();
    bool handedOver = false;
    // The subscriber runs between Init and OnOpen, so a caller can prepare the screen before it
    // opens. At that point the manager does not list it yet, and GetWindows still returns null.
    ui->OpenWindowsAsync<UI_GameLose>().Subscribe([&](UI_GameLose* const& s) {
        // A failed ASSERT leaves only this lambda; handedOver then stays false and the check after
        // the frame stops the test.
        ASSERT_NE(s, nullptr);
        screenLog.push_back("subscriber");
        EXPECT_FALSE(s->isOpening);
        EXPECT_EQ(ui->GetWindows("UI_GameLose"), nullptr);
        handedOver = true;
    });
    EXPECT_TRUE(MaskOn());
    EXPECT_FALSE(handedOver);
    kit.Frame();
    ASSERT_TRUE(handedOver);
    EXPECT_FALSE(MaskOn());
    EXPECT_EQ(screenLog, (std::vector<std::string>{"UI_GameLose Init", "subscriber", "UI_GameLose OnOpen"}));
    auto* lose = ui->GetWindows<UI_GameLose>();
    ASSERT_NE(lose, nullptr);
    EXPECT_TRUE(lose->isOpening);
    EXPECT_EQ(lose->gameObject()->parent(), baseRoot);
    EXPECT_EQ(ui->GetCurrentPanel(), "UI_GameLose");

    // Opening the main menu again brings it on top.
    ui->CloseWindows("UI_Menu");
    // The menu is already loaded, so it opens within the call and no frame is needed.
    ui->OpenWindows<UI_Menu>();
    EXPECT_NE(ui->GetCurrentPanel().find("UI_Menu"), std::string::npos);
}

TEST_F(UIFixture, OpenAgainRenewsSubscriptionsAndCloseMovesOffScreen) {
    screenLog.clear();
    // Opening a screen that is already open is not skipped: its old subscriptions end and OnOpen
    // runs again, without Init or OnClose, so subscriptions do not pile up.
    ui->OpenWindows("UI_Menu");
    EXPECT_EQ(screenLog, (std::vector<std::string>{"UI_Menu subscription ended", "UI_Menu OnOpen"}));
    EXPECT_FLOAT_EQ(menu->PanelRect()->anchoredPosition().x, 0);

    screenLog.clear();
    EXPECT_EQ(ui->CloseWindows<UI_Menu>(), menu);
    EXPECT_EQ(screenLog, (std::vector<std::string>{"UI_Menu subscription ended", "UI_Menu OnClose"}));
    EXPECT_FALSE(menu->isOpening);
    // A closed screen is parked at disablePosition and stays loaded.
    EXPECT_FLOAT_EQ(menu->PanelRect()->anchoredPosition().x, menu->disablePosition.x);
    // After a close, a new subscription on the ended group ends at once.
    bool ended = false;
    // The group stays ended until the next open, so a late subscription cannot linger on a closed
    // screen.
    menu->comp.Add(fg::Subscription([&] { ended = true; }));
    EXPECT_TRUE(ended);

    fg::log::Capture capture;
    // This screen has a template but was never opened, so the manager has no entry to close: it
    // logs an error and returns null.
    EXPECT_EQ(ui->CloseWindows("UI_GameLose"), nullptr);
    EXPECT_TRUE(capture.HasError("UI_GameLose 此字段UI没有在字典中存在"));
    EXPECT_EQ(ui->GetWindows("UI_GameLose"), nullptr);
}

TEST_F(UIFixture, AClosedScreenIsUnloadedAfterItsLifeTimeOfScaledSeconds) {
    ui->OpenWindows("UI_GameLose");
    kit.Frame(0.5f);
    // Kept to prove later that the same object is still there and was not loaded afresh.
    UIBase* first = ui->GetWindows("UI_GameLose");
    ASSERT_NE(first, nullptr);
    ui->CloseWindows("UI_GameLose");
    // The menu is closed too, so its survival comes from its layer and not from being open.
    ui->CloseWindows("UI_Menu");

    kit.Frames(2 * 60, 0.5f);  // 60 s
    kit.loop.SetTimeScale(0);
    // 200 frames at time scale 0 add nothing to the closed time. Without the pause 60 + 59 = 119 s
    // have passed, and the two frames further down bring it to 120 s, when the screen goes.
    kit.Frames(2 * 100, 0.5f);  // paused: no ticks
    kit.loop.SetTimeScale(1);
    kit.Frames(2 * 59, 0.5f);  // 119 s closed
    EXPECT_EQ(ui->GetWindows("UI_GameLose"), first);
    kit.Frames(2, 0.5f);
    EXPECT_EQ(ui->GetWindows("UI_GameLose"), nullptr);
    EXPECT_EQ(baseRoot->FindDeep("UI_GameLose"), nullptr);
    EXPECT_EQ(ui->GetWindows("UI_Menu"), menu);  // the main layer stays

    screenLog.clear();
    ui->OpenWindows("UI_GameLose");
    kit.Frame(0.5f);
    // Init comes first again, so the screen was built anew from its template.
    EXPECT_EQ(screenLog.front(), "UI_GameLose Init");
    EXPECT_NE(ui->GetWindows("UI_GameLose"), nullptr);
}

TEST_F(UIFixture, PopUpScreensGoUnderThePopUpRoot) {
    ui->OpenWindows("UI_Confirm");
    kit.Frame();
    auto* confirm = ui->GetWindows<UI_Confirm>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->gameObject()->parent(), popRoot);
    EXPECT_EQ(ui->OpenScreens(), (std::vector<std::string>{"UI_Menu", "UI_Confirm"}));
}

TEST_F(UIFixture, AMissingScreenTemplateLogsAndLeavesTheMaskOff) {
    fg::log::Capture capture;
    bool called = false;
    ui->OpenWindowsAsync("UI_Nowhere").Subscribe([&](UIBase* const&) { called = true; });
    kit.Frame();
    // A failed load does not call the subscriber at all, not even with null.
    EXPECT_FALSE(called);
    EXPECT_FALSE(MaskOn());
    EXPECT_TRUE(capture.HasError("UI_Nowhere"));
}

TEST(UIPointerHandlerTest, PressAndReleaseCallOnlyWhatIsSet) {
    UIPointerHandler handler;
    fg::PointerEventData e{};
    handler.OnPointerDown(e);  // nothing set: nothing happens
    int downs = 0, ups = 0;
    handler.downCallBack = [&] { ++downs; };
    handler.OnPointerDown(e);
    // Only the press callback is set here, so this release counts nothing and ups ends at 1.
    handler.OnPointerUp(e);
    handler.upCallBack = [&] { ++ups; };
    handler.OnPointerUp(e);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
}

}  // namespace
}  // namespace ferngrit
