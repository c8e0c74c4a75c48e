/*
 * Checks how taps, touches, the mouse, the wheel and keys reach buttons, pointer handlers,
 * toggles, text fields and scroll views. A test builds widgets under a Ui and mostly drives them
 * with Play, which takes a JSON list of input steps; listeners count or record what they hear, and
 * the test compares that with what it expects. A finger left down at the end of one Play is still
 * down in the next, so a test can look at the pressed state in between. Positions in the steps are
 * window pixels, which equal canvas units at the default size but not in the half-size test.
 * FieldFixture and ScrollFixture extend Ui with a ready-made widget tree and its listeners.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using fg::Button;
using fg::GameObject;
using fg::Vec2;
using uitest::Point;
using uitest::Ui;

struct Clicks {
    int count = 0;
    // The listener keeps a pointer to this object, so a Clicks must stay at the same address for
    // as long as the button can fire.
    void Listen(Button* b) {
        b->onClick.AddListener([this] { ++count; });
    }
};

TEST(Button, ATapLandsOnTheButtonUnderItNotTheOneBeside) {
    Ui ui(960, 540);
    auto* a = ui.Box(nullptr, "a", {800, 540}, {200, 100})->AddComponent<Button>();
    auto* b = ui.Box(nullptr, "b", {1010, 540}, {200, 100})->AddComponent<Button>();
    Clicks ca, cb;
    ca.Listen(a);
    cb.Listen(b);
    // a spans canvas x 700..900, b 910..1110: at half scale a ends at pixel 450, b starts at 455.
    ui.Play(R"([{"tap": [449, 270]}, {"tap": [452, 270]}, {"tap": [456, 270]}])");
    // Doubled to canvas units the taps are at x 898, 904 and 912: inside a, in the gap between the
    // two, and inside b. The middle one counts for neither.
    EXPECT_EQ(ca.count, 1);
    EXPECT_EQ(cb.count, 1);
}

TEST(Button, AClickIsAPressAndAReleaseOnTheSameButton) {
    Ui ui;
    auto* a = ui.Box(nullptr, "a", {300, 300}, {200, 100})->AddComponent<Button>();
    auto* b = ui.Box(nullptr, "b", {600, 300}, {200, 100})->AddComponent<Button>();
    Clicks ca, cb;
    ca.Listen(a);
    cb.Listen(b);
    // The finger goes down on a, slides to b and is lifted there, which clicks neither. The last
    // step presses b afresh and leaves the finger down for the checks on the held state.
    ui.Play(R"([{"touch": "down", "finger": 0, "at": [300, 300]},
                {"touch": "move", "finger": 0, "at": [600, 300]},
                {"touch": "up", "finger": 0},
                {"touch": "down", "finger": 0, "at": [600, 300]}])");
    EXPECT_EQ(ca.count + cb.count, 0);
    EXPECT_TRUE(b->IsPressed());
    // The abandoned press must not leave a in its pressed colour; only b, which is held now, is
    // tinted.
    EXPECT_EQ(a->gameObject()->GetComponent<fg::Image>()->tint(), a->normalColor);
    EXPECT_EQ(b->gameObject()->GetComponent<fg::Image>()->tint(), b->pressedColor);
    ui.Play(R"([{"touch": "up", "finger": 0}])");
    // Press and release came in separate Play calls and still make one click.
    EXPECT_EQ(cb.count, 1);
    EXPECT_FALSE(b->IsPressed());

    // The mouse clicks too while there are no touches.
    ui.Play(R"([{"mouse": "down", "at": [300, 300]}, {"mouse": "up"}])");
    EXPECT_EQ(ca.count, 1);
}

TEST(Button, EveryClickIsAlsoReportedOnceWithItsObject) {
    Ui ui;
    auto* a = ui.Box(nullptr, "a", {300, 300}, {200, 100})->AddComponent<Button>();
    std::vector<GameObject*> clicked;
    // This event belongs to the pointer system and not to a button: it hands over the clicked
    // object, so one subscription can hear clicks on different buttons.
    auto sub = ui.ui->Pointers().clicked.Subscribe([&](GameObject* const& o) { clicked.push_back(o); });
    // The tap counts. The second press starts on a, which spans x 200 to 400, and is let go at
    // 900, so it must not be reported.
    ui.Play(R"([{"tap": [300, 300]},
                {"touch": "down", "finger": 0, "at": [300, 300]},
                {"touch": "move", "finger": 0, "at": [900, 300]},
                {"touch": "up", "finger": 0}])");
    ASSERT_EQ(clicked.size(), 1u) << "a press let go elsewhere is no click";
    EXPECT_EQ(clicked[0], a->gameObject());
    // Ends the subscription while the vector it writes to still exists.
    sub.Dispose();
}

TEST(Button, OneOnTopHidesTheOneBelow) {
    Ui ui;
    // Later siblings are drawn over earlier ones, so cover, made second, lies over the middle of
    // below: 400 to 600 within 300 to 700 on both axes.
    auto* below = ui.Box(nullptr, "below", {500, 500}, {400, 400})->AddComponent<Button>();
    GameObject* cover = ui.Box(nullptr, "cover", {500, 500}, {200, 200});
    auto* label = ui.Box(nullptr, "label", {500, 300}, {400, 60}, false)->AddComponent<fg::Text>();
    label->SetText("taps pass through a label");
    Clicks c;
    c.Listen(below);
    ui.Frame();
    EXPECT_TRUE(ui.input.IsOverWidget({500, 500}));
    EXPECT_TRUE(ui.input.IsOverWidget({350, 350}));
    EXPECT_FALSE(ui.input.IsOverWidget({800, 500}));
    EXPECT_EQ(ui.ui->HitTest({500, 500}), cover);

    // The first tap stops at the cover and the second lands beside it on below. The third, at y
    // 300, goes through the label and sits right on below's lower edge, which still counts as
    // inside.
    ui.Play(R"([{"tap": [500, 500]}, {"tap": [350, 350]}, {"tap": [500, 300]}])");
    EXPECT_EQ(c.count, 2);  // not through the cover; through the label

    // Drawn last, the button is on top again.
    below->gameObject()->SetAsLastSibling();
    ui.Play(R"([{"tap": [500, 500]}])");
    EXPECT_EQ(c.count, 3);

    // A cover that takes no hits, or an inactive one, hides nothing.
    below->gameObject()->SetAsFirstSibling();
    // Each of the two ways to uncover the button is tried alone: the cover takes hits again before
    // it is made inactive, so the second tap depends on the inactive state only. Each tap adds
    // one, from 3 to 5.
    cover->GetComponent<fg::Image>()->SetRaycastTarget(false);
    ui.Play(R"([{"tap": [500, 500]}])");
    cover->GetComponent<fg::Image>()->SetRaycastTarget(true);
    cover->SetActive(false);
    ui.Play(R"([{"tap": [500, 500]}])");
    EXPECT_EQ(c.count, 5);
    EXPECT_EQ(ui.ui->HitTest({500, 500}), below->gameObject());
}

TEST(Button, APointerOverAWidgetIsToldForMouseAndFingers) {
    Ui ui;
    ui.Box(nullptr, "panel", {200, 200}, {100, 100});
    // The panel spans 150 to 250 on both axes, so the mouse and finger 2 are over it and finger 1
    // is not. Called without an id the query answers for the mouse, with an id for that finger,
    // and one pointer's answer does not affect another's.
    ui.input.InjectMouseMove({200, 200});
    ui.input.InjectTouch(1, fg::TouchPhase::Began, {900, 900});
    ui.input.InjectTouch(2, fg::TouchPhase::Began, {210, 190});
    EXPECT_TRUE(ui.input.IsPointerOverWidget());
    EXPECT_FALSE(ui.input.IsPointerOverWidget(1));
    EXPECT_TRUE(ui.input.IsPointerOverWidget(2));
}

TEST(Button, AHigherCanvasIsOnTop) {
    Ui ui;
    auto* low = ui.Box(nullptr, "low", {500, 500}, {200, 200})->AddComponent<Button>();
    // This canvas is a root object of its own, not a child of ui.root, so its order against the
    // first canvas comes from sortOrder.
    GameObject* topRoot = ui.scene.CreateObject("Overlay");
    topRoot->AddComponent<fg::RectTransform>();
    auto* top = topRoot->AddComponent<fg::Canvas>();
    top->sortOrder = 5;
    // Both buttons cover the same square, which leaves the canvas order alone to decide who gets
    // the tap.
    auto* high = ui.Box(topRoot, "high", {500, 500}, {200, 200})->AddComponent<Button>();
    Clicks cl, ch;
    cl.Listen(low);
    ch.Listen(high);
    ui.Play(R"([{"tap": [500, 500]}])");
    EXPECT_EQ(ch.count, 1);
    EXPECT_EQ(cl.count, 0);
    // The field is set directly, and the next tap already goes by the new order: high is now
    // below, and low gets its first click.
    top->sortOrder = -1;
    ui.Play(R"([{"tap": [500, 500]}])");
    EXPECT_EQ(cl.count, 1);
}

TEST(Button, ANonInteractableButtonIsGreyAndTakesNoClicks) {
    Ui ui;
    auto* b = ui.Box(nullptr, "b", {500, 500}, {200, 200})->AddComponent<Button>();
    Clicks c;
    c.Listen(b);
    b->SetInteractable(false);
    // Both input paths are tried, since a touch and the mouse can each click a button.
    ui.Play(R"([{"tap": [500, 500]}, {"mouse": "down", "at": [500, 500]}, {"mouse": "up"}])");
    EXPECT_EQ(c.count, 0);
    EXPECT_EQ(b->gameObject()->GetComponent<fg::Image>()->tint(), b->disabledColor);
    b->SetInteractable(true);
    ui.Play(R"([{"tap": [500, 500]}])");
    EXPECT_EQ(c.count, 1);
    // The button still works here but has nobody to tell, so the count stays at 1.
    b->onClick.RemoveAllListeners();
    ui.Play(R"([{"tap": [500, 500]}])");
    EXPECT_EQ(c.count, 1);

    // With a disabled sprite the image swaps to it while disabled and gets its own sprite back after.
    auto* image = b->gameObject()->GetComponent<fg::Image>();
    // The sprite is set while the button is enabled, so "green" is what it has to remember. No
    // frame runs between the calls: SetInteractable swaps the sprite at once.
    image->SetSprite("green");
    b->disabledSprite = "grey";
    b->SetInteractable(false);
    EXPECT_EQ(image->spriteName(), "grey");
    b->SetInteractable(true);
    EXPECT_EQ(image->spriteName(), "green");
}

TEST(Button, AButtonGoneDuringAPressIsForgotten) {
    Ui ui;
    auto* b = ui.Box(nullptr, "b", {500, 500}, {200, 200})->AddComponent<Button>();
    Clicks c;
    c.Listen(b);
    ui.Play(R"([{"touch": "down", "finger": 0, "at": [500, 500]}])");
    // The object goes away while the finger is still down on it. The move and release that follow
    // must find no target, and b must not be used after this line.
    ui.scene.Destroy(b->gameObject());
    ui.Play(R"([{"touch": "move", "finger": 0, "at": [520, 500]}, {"touch": "up", "finger": 0}])");
    EXPECT_EQ(c.count, 0);
    // With its only widget gone the canvas gives a null hit.
    EXPECT_EQ(ui.ui->HitTest({500, 500}), nullptr);
}

TEST(PointerHandler, PressAndReleaseWithFingerAndPosition) {
    Ui ui;
    // The button spans x 1600 to 1800 and y 100 to 300, so finger 0 at 100, 100 is well outside
    // it.
    GameObject* jump = ui.Box(nullptr, "jump", {1700, 200}, {200, 200});
    auto* h = jump->AddComponent<fg::PointerHandler>();
    auto* b = jump->AddComponent<Button>();  // a button and a handler on one object both hear the press
    Clicks c;
    c.Listen(b);
    std::vector<std::string> events;
    h->onPointerDown.AddListener([&](const fg::PointerEventData& e) {
        events.push_back("down " + std::to_string(e.pointerId) + " " + Point(e.position));
    });
    h->onPointerUp.AddListener([&](const fg::PointerEventData& e) {
        events.push_back("up " + std::to_string(e.pointerId) + " " + Point(e.position));
    });
    // Finger 0 holds elsewhere (the stick) while finger 1 presses the button.
    ui.Play(R"([{"touch": "down", "finger": 0, "at": [100, 100]},
                {"touch": "down", "finger": 1, "at": [1700, 210]},
                {"wait": 2},
                {"touch": "up", "finger": 1, "at": [1710, 210]},
                {"touch": "up", "finger": 0}])");
    // Only finger 1 appears, with the place where it was lifted and not where it went down. Finger
    // 0 neither adds events nor keeps finger 1 from clicking.
    const std::vector<std::string> want = {"down 1 " + Point({1700, 210}), "up 1 " + Point({1710, 210})};
    EXPECT_EQ(events, want);
    EXPECT_EQ(c.count, 1);
}

TEST(PointerHandler, DragsWhenListenedTo) {
    Ui ui;
    GameObject* stick = ui.Box(nullptr, "stick", {300, 300}, {400, 400});
    auto* h = stick->AddComponent<fg::PointerHandler>();
    std::vector<Vec2> drags;
    int began = 0, ended = 0;
    h->onBeginDrag.AddListener([&] { ++began; });
    h->onDrag.AddListener([&](const fg::PointerEventData& e) { drags.push_back(e.delta); });
    h->onEndDrag.AddListener([&] { ++ended; });
    // The first move goes 5 pixels, below the threshold, and starts nothing. The second brings the
    // total to 20 and starts the drag, but its delta is the 15 since the last move, so the first 5
    // are not reported. The third gives 0, 40.
    ui.Play(R"([{"touch": "down", "finger": 0, "at": [300, 300]},
                {"touch": "move", "finger": 0, "at": [305, 300]},
                {"touch": "move", "finger": 0, "at": [320, 300]},
                {"touch": "move", "finger": 0, "at": [320, 340]},
                {"touch": "up", "finger": 0}])");
    EXPECT_EQ(began, 1);                                      // past the 10 pixel threshold only
    EXPECT_EQ(drags, (std::vector<Vec2>{{15, 0}, {0, 40}}));  // each since the pointer's last move
    EXPECT_EQ(ended, 1);
}

TEST(ToggleGroup, OneToggleOnAtATime) {
    Ui ui;
    GameObject* group = ui.Box(nullptr, "group", {960, 540}, {900, 200}, false);
    auto* g = group->AddComponent<fg::ToggleGroup>();
    std::vector<fg::Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // The group is 900 wide about x 960, so its left edge is at 510 and the slots are centred
        // at 510 + 150 = 660, then 300 further each time.
        GameObject* slot = ui.Widget(group, "slot" + std::to_string(i), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f},
                                     {150.0f + 300 * i, 0}, {200, 200});
        // Nothing hands this child to the toggle, yet the checks below expect its active state to
        // follow isOn, so its name matters.
        ui.Box(slot, "Checkmark", {100, 100}, {50, 50});
        auto* t = slot->AddComponent<fg::Toggle>();
        // The index is captured by value because it changes with each turn of the loop; the list
        // is shared by reference to keep the order across toggles.
        t->onValueChanged.AddListener(
            [&changes, i](const bool& on) { changes.push_back(std::to_string(i) + (on ? " on" : " off")); });
        toggles.push_back(t);
    }
    // The toggles are in the group just by being made below it; no call adds them.
    ASSERT_EQ(g->Toggles().size(), 3u);
    // Setting the state from code tells the listeners too: this is the "1 on" that opens the list
    // below.
    toggles[1]->SetIsOn(true);
    EXPECT_FALSE(toggles[0]->gameObject()->Find("Checkmark")->activeSelf());
    EXPECT_TRUE(toggles[1]->gameObject()->Find("Checkmark")->activeSelf());

    // Slots are centred at x 660, 960 and 1260.
    ui.Play(R"([{"tap": [660, 540]}, {"tap": [660, 540]}])");
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_FALSE(toggles[1]->isOn());
    EXPECT_EQ(g->FirstActiveToggle(), toggles[0]);
    // The toggle that was on reports off before the tapped one reports on.
    const std::vector<std::string> want = {"1 on", "1 off", "0 on"};
    EXPECT_EQ(changes, want);  // the second tap on the one that is on changes nothing

    ui.Play(R"([{"tap": [1260, 540]}])");
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_FALSE(toggles[0]->gameObject()->Find("Checkmark")->activeSelf());
    EXPECT_TRUE(toggles[2]->gameObject()->Find("Checkmark")->activeSelf());

    // Once this is allowed, a tap on the toggle that is on turns it off and leaves none on.
    // Before, the same tap changed nothing.
    g->SetAllowSwitchOff(true);
    ui.Play(R"([{"tap": [1260, 540]}])");
    EXPECT_FALSE(g->AnyTogglesOn());
}

// A text field with its shown text and placeholder as children, and another box elsewhere to
// press. The end-of-edit listener holds this pointer, so the fixture must not be copied or moved.
struct FieldFixture : Ui {
    fg::InputField* field = nullptr;
    fg::Text* shown = nullptr;
    GameObject* placeholder = nullptr;
    std::vector<std::string> ended;
    FieldFixture() {
        GameObject* o = Box(nullptr, "playerInputField", {960, 540}, {600, 80});
        shown = Box(o, "Text", {300, 40}, {580, 80}, false)->AddComponent<fg::Text>();
        placeholder = Box(o, "Placeholder", {300, 40}, {580, 80}, false);
        placeholder->AddComponent<fg::Text>()->SetText("...");
        field = o->AddComponent<fg::InputField>();
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
        Box(nullptr, "elsewhere", {200, 200}, {100, 100});
    }
};

TEST(InputField, EditsChineseTextAndEndsOnEnter) {
    FieldFixture ui;
    EXPECT_TRUE(ui.placeholder->activeSelf());
    std::vector<std::string> values;
    ui.field->onValueChanged.AddListener([&](const std::string& s) { values.push_back(s); });
    ui.Play(R"([{"tap": [960, 540]}, {"text": "你好世界"}])");
    EXPECT_TRUE(ui.field->isFocused());
    EXPECT_TRUE(ui.input.TextInputActive());
    EXPECT_FALSE(ui.placeholder->activeSelf());
    // The caret is part of the shown text only while the field is focused; the field's own text
    // does not contain it.
    EXPECT_EQ(ui.shown->text(), "你好世界|");
    // Backspace takes whole characters, however many bytes they are.
    ui.Play(R"([{"key": "backspace"}, {"key": "backspace"}, {"text": "a"}])");
    EXPECT_EQ(ui.field->text(), "你好a");
    ui.Play(R"([{"key": "return"}])");
    EXPECT_FALSE(ui.field->isFocused());
    EXPECT_FALSE(ui.input.TextInputActive());
    EXPECT_EQ(ui.ended, std::vector<std::string>{"你好a"});
    EXPECT_EQ(ui.shown->text(), "你好a");
    // Text that arrives in one step makes one change, while each backspace makes its own. These
    // characters take three bytes each in UTF-8, so removing single bytes would leave broken text.
    EXPECT_EQ(values, (std::vector<std::string>{"你好世界", "你好世", "你好", "你好a"}));
    // Not focused: typing goes nowhere.
    ui.Play(R"([{"text": "x"}])");
    EXPECT_EQ(ui.field->text(), "你好a");
}

TEST(InputField, PressingElsewhereEndsTheEdit) {
    FieldFixture ui;
    ui.Play(R"([{"tap": [960, 540]}, {"text": "tnt"}, {"tap": [200, 200]}])");
    EXPECT_FALSE(ui.field->isFocused());
    EXPECT_EQ(ui.ended, std::vector<std::string>{"tnt"});
    // Pressing empty canvas ends it too.
    ui.Play(R"([{"tap": [960, 540]}, {"tap": [1500, 1000]}])");
    // The second edit typed nothing, but its end is still reported, which makes two entries.
    EXPECT_EQ(ui.ended.size(), 2u);
}

TEST(InputField, LimitsContentAndReadOnly) {
    FieldFixture ui;
    ui.field->SetCharacterLimit(3);
    ui.Play(R"([{"tap": [960, 540]}, {"text": "一二三四"}])");
    // The limit counts characters and not bytes: three of these are nine bytes.
    EXPECT_EQ(ui.field->text(), "一二三");
    ui.Play(R"([{"key": "return"}])");

    ui.field->SetText("");
    // A limit of 0 means no limit: the result below has four characters, one more than the old
    // limit let through.
    ui.field->SetCharacterLimit(0);
    ui.field->SetContentType(fg::InputField::ContentType::IntegerNumber);
    ui.Play(R"([{"tap": [960, 540]}, {"text": "-1a2-3"}, {"key": "return"}])");
    // The leading minus is kept; the letter and the later minus are dropped one by one, and the
    // digits around them stay.
    EXPECT_EQ(ui.field->text(), "-123");

    ui.field->SetReadOnly(true);
    ui.Play(R"([{"tap": [960, 540]}, {"text": "9"}, {"key": "backspace"}, {"key": "return"}])");
    // In a read-only field neither typing nor backspace changes the text.
    EXPECT_EQ(ui.field->text(), "-123");
}

struct ScrollFixture : Ui {
    fg::ScrollRect* scroll = nullptr;
    GameObject* content = nullptr;
    // Sized once and never resized, because each button's listener points at its element and
    // growing the vector would move them.
    std::vector<Clicks> clicks = std::vector<Clicks>(10);
    ScrollFixture() {
        // A 400 x 300 view at canvas (760..1160, 390..690) over a list of ten 100-unit rows.
        GameObject* view = Box(nullptr, "recipes", {960, 540}, {400, 300});
        scroll = view->AddComponent<fg::ScrollRect>();
        GameObject* viewport = Widget(view, "Viewport", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, false);
        // Anchored and pivoted at the top, so the content's y position is 0 at the start of the
        // list and grows by the distance scrolled.
        content = Widget(viewport, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000}, false);
        // The rows are made with no width; the group gives them the content's width, without which
        // they could not be tapped.
        content->AddComponent<fg::VerticalLayoutGroup>()->childControlWidth = true;
        for (int i = 0; i < 10; ++i) {
            auto* b = Box(content, "row" + std::to_string(i), {0, 0}, {0, 100})->AddComponent<Button>();
            clicks[static_cast<size_t>(i)].Listen(b);
        }
    }
    float Offset() { return Rect(content)->anchoredPosition().y; }
};

TEST(ScrollRect, DragScrollsWithinBoundsAndClips) {
    ScrollFixture ui;
    ui.Play(R"([{"tap": [960, 640]}])");
    EXPECT_EQ(ui.clicks[0].count, 1);
    // Row 3 (canvas y 290..390) lies below the view: hidden and untouchable.
    EXPECT_FALSE(ui.input.IsOverWidget({960, 350}));

    // Drag up by 250: the content follows; the press on row 1 is cancelled, no click.
    ui.Play(R"([{"touch": "down", "finger": 0, "at": [960, 500]},
                {"touch": "move", "finger": 0, "at": [960, 600]},
                {"touch": "move", "finger": 0, "at": [960, 750]},
                {"touch": "up", "finger": 0}])");
    // Both moves count in full, 100 + 150. The content is 1000 high in a view of 300, so it can
    // travel 700, and the normalized position runs from 1 at the top to 0 at the end.
    EXPECT_NEAR(ui.Offset(), 250, 0.01f);
    EXPECT_EQ(ui.clicks[1].count, 0);
    EXPECT_NEAR(ui.scroll->verticalNormalizedPosition(), 1 - 250.0f / 700, 1e-4f);
    ui.Play(R"([{"tap": [960, 680]}])");  // the content's top is at 940 now: row 2 is under 680
    EXPECT_EQ(ui.clicks[2].count, 1);

    // Past the end: the content stops with its bottom on the view's bottom.
    ui.Play(R"([{"touch": "down", "finger": 0, "at": [960, 400]},
                {"touch": "move", "finger": 0, "at": [960, 1400]},
                {"touch": "up", "finger": 0}])");
    // 250 + 1000 would be 1250, which is held at 700.
    EXPECT_NEAR(ui.Offset(), 700, 0.01f);
    EXPECT_NEAR(ui.scroll->verticalNormalizedPosition(), 0, 1e-4f);

    ui.scroll->SetVerticalNormalizedPosition(1);
    ui.Frame();
    EXPECT_NEAR(ui.Offset(), 0, 0.01f);

    // The wheel scrolls what is under the mouse.
    ui.input.InjectMouseMove({960, 540});
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // A negative y scrolls towards the end of the list: two steps move it by 80, so one step is
    // 40.
    wheel.wheel.y = -2;
    ui.input.HandleEvent(wheel);
    ui.Frame();
    EXPECT_NEAR(ui.Offset(), 80, 0.01f);
}

}  // namespace
