// Keyboard and gamepad focus over a small screen: a wide button above a grid, a disabled button, a button
// of a closed screen parked off screen, and a dialog whose backdrop covers everything under it.
#include <gtest/gtest.h>

#include <map>

#include "UiFixture.h"
#include "engine/ui/Button.h"

namespace {

using fg::Button;
using fg::GameObject;
using fg::Vec2;
using uitest::Ui;

struct FocusScreen : Ui {
    std::map<std::string, GameObject*> w;
    std::map<std::string, int> clicks;
    GameObject* dialog = nullptr;

    FocusScreen() : Ui(1280, 720) {
        Add(root, "wide", {960, 900}, {900, 120});
        Add(root, "a", {560, 600}, {300, 120});
        Add(root, "b", {960, 600}, {300, 120});
        Add(root, "c", {1360, 600}, {300, 120});
        Add(root, "d", {560, 400}, {300, 120});
        Add(root, "e", {960, 400}, {300, 120});
        Add(root, "off", {1360, 400}, {300, 120})->GetComponent<Button>()->SetInteractable(false);
        Add(root, "parked", {1920 * 1.5f + 960, 600}, {300, 120});
        dialog = Widget(root, "dialog", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});  // the backdrop
        Add(dialog, "ok", {960, 300}, {300, 120});
        dialog->SetActive(false);
    }

    GameObject* Add(GameObject* parent, const std::string& name, Vec2 centre, Vec2 size) {
        GameObject* o = Box(parent, name, centre, size);
        o->AddComponent<Button>()->onClick.AddListener([this, name] { ++clicks[name]; });
        w[name] = o;
        return o;
    }

    std::string Focused() {
        GameObject* f = ui->Focus().Focused();
        return f ? f->name() : "";
    }
    void Key(const std::string& key) { Play(R"([{"key": ")" + key + R"("}])"); }
};

TEST(Focus, MovesToTheNearestWidgetInThePressedDirection) {
    const struct {
        const char* from;
        const char* key;
        const char* to;
    } cases[] =
        {
            {"wide", "down", "b"},    {"a", "right", "b"},    {"b", "right", "c"},
            {"c", "right", "c"},      {"a", "down", "d"},     {"b", "down", "e"},
            {"e", "right", "c"},  // the disabled button is passed over
            {"d", "up", "a"},         {"c", "up", "wide"},    {"e", "left", "d"},
            {"b", "pad dpdown", "e"}, {"e", "pad dpup", "b"}, {"d", "pad dpright", "e"},
            {"wide", "up", "wide"},  // nothing above
        };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.key);
        FocusScreen s;
        s.Frame();
        s.ui->Focus().Focus(s.w[c.from]);
        s.Key(c.key);
        EXPECT_EQ(s.Focused(), c.to);
    }
}

TEST(Focus, TabWalksTheReadingOrderAndShiftTabWalksBack) {
    FocusScreen s;
    s.Frame();
    std::vector<GameObject*> order = s.ui->Focus().Candidates();
    std::vector<std::string> names;
    for (GameObject* o : order) names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"wide", "a", "b", "c", "d", "e"}));

    s.ui->Focus().Focus(s.w["e"]);
    s.Key("tab");
    EXPECT_EQ(s.Focused(), "wide");  // round to the start
    s.Play(R"([{"key": "left shift", "down": true}, {"key": "tab"}, {"key": "left shift", "down": false}])");
    EXPECT_EQ(s.Focused(), "e");
}

TEST(Focus, EnterSpaceAndThePadsAPressTheFocusedWidgetOnce) {
    FocusScreen s;
    s.Frame();
    s.ui->Focus().Focus(s.w["c"]);
    for (const char* key : {"return", "space", "pad a", "keypad enter"}) s.Key(key);
    EXPECT_EQ(s.clicks["c"], 4);
    EXPECT_EQ(s.clicks.size(), 1u);
}

TEST(Focus, ADialogTakesTheFocusAndGivesItBackWhenItCloses) {
    FocusScreen s;
    s.Frame();
    s.ui->Focus().Focus(s.w["d"]);
    s.dialog->SetActive(true);
    s.Frame();
    // Only the dialog's button can be reached: the backdrop covers the rest.
    EXPECT_EQ(s.Focused(), "ok");
    s.Key("right");
    EXPECT_EQ(s.Focused(), "ok");
    s.Key("up");
    EXPECT_EQ(s.Focused(), "ok");
    s.Key("return");
    EXPECT_EQ(s.clicks["ok"], 1);
    EXPECT_EQ(s.clicks.count("d"), 0u);

    s.dialog->SetActive(false);
    s.Frame();
    s.Key("return");
    EXPECT_EQ(s.clicks["d"], 1);  // back where it was before the dialog
}

TEST(Focus, ThePointerHidesTheFocusAndTheNextKeyOnlyShowsIt) {
    FocusScreen s;
    s.Frame();
    s.ui->Focus().Focus(s.w["a"]);
    EXPECT_TRUE(s.ui->Focus().Visible());
    s.Play(R"([{"mouse": "move", "at": [10, 10]}])");
    EXPECT_FALSE(s.ui->Focus().Visible());
    // The first key after the pointer only shows where the focus is.
    s.Key("return");
    EXPECT_TRUE(s.ui->Focus().Visible());
    EXPECT_EQ(s.clicks["a"], 0);
    s.Key("return");
    EXPECT_EQ(s.clicks["a"], 1);
    s.Play(R"([{"mouse": "move", "at": [20, 10]}])");
    s.Key("right");
    EXPECT_EQ(s.Focused(), "a");
    s.Key("right");
    EXPECT_EQ(s.Focused(), "b");
}

TEST(Focus, TheFirstWidgetOrTheFallbackTakesTheFocusAndKeysDoNothingWhileOff) {
    FocusScreen s;
    s.Frame();
    s.Key("return");
    EXPECT_EQ(s.clicks["wide"], 1);  // nothing focused yet: the first in reading order
    s.ui->Focus().SetFallback([&s] { return s.w["e"]; });
    s.w["wide"]->SetActive(false);
    s.Frame();
    s.Key("return");
    EXPECT_EQ(s.clicks["e"], 1);

    s.ui->Focus().SetEnabled(false);
    s.Key("left");
    s.Key("return");
    EXPECT_EQ(s.clicks["e"], 1);
    EXPECT_EQ(s.clicks.count("d"), 0u);
}

// A key held when navigation comes back on (a menu over the play screen; space is the jump key) or when a
// screen opens presses nothing until it is released, however long it stays down; a fresh press counts at
// once, with no wait.
TEST(Focus, AKeyHeldWhenAScreenOpensPressesNothingUntilReleasedAndPressedAgain) {
    FocusScreen s;
    s.Frame();
    s.ui->Focus().Focus(s.w["a"]);
    s.Frame();
    s.ui->Focus().SetEnabled(false);
    s.Play(R"([{"key": "space", "down": true}])");
    s.ui->Focus().SetEnabled(true);
    for (int i = 0; i < 200; ++i) s.Frame();
    EXPECT_TRUE(s.ui->Focus().HeldFromBefore("space"));
    EXPECT_EQ(s.clicks["a"], 0);
    s.Play(R"([{"key": "space", "down": false}])");
    s.Frame();
    EXPECT_FALSE(s.ui->Focus().HeldFromBefore("space"));
    s.Key("space");
    EXPECT_EQ(s.clicks["a"], 1) << "pressed again: at once";

    // Navigation on again and a key pressed in the next frame: a fresh press, not held from before.
    s.ui->Focus().SetEnabled(false);
    s.Frame();
    s.ui->Focus().SetEnabled(true);
    s.Key("return");
    EXPECT_EQ(s.clicks["a"], 2);

    // Return opens the dialog and stays down: the dialog's button waits for it to come up.
    s.w["a"]->GetComponent<Button>()->onClick.AddListener([&s] {
        s.dialog->SetActive(true);
        s.ui->Focus().Focus(s.w["ok"]);
        s.ui->Focus().IgnoreHeldKeys();
    });
    s.Play(R"([{"key": "return", "down": true}])");
    for (int i = 0; i < 60; ++i) s.Frame();
    EXPECT_EQ(s.Focused(), "ok");
    EXPECT_EQ(s.clicks["ok"], 0);
    s.Play(R"([{"key": "return", "down": false}])");
    s.Key("return");
    EXPECT_EQ(s.clicks["ok"], 1);
}

TEST(Focus, TheLeftStickStepsOncePerPush) {
    FocusScreen s;
    s.Frame();
    s.ui->Focus().Focus(s.w["a"]);
    s.Play(R"([{"axis": "leftx", "value": 0.9}, {"wait": 5}])");
    EXPECT_EQ(s.Focused(), "b");
    s.Play(R"([{"axis": "leftx", "value": 0.1}, {"axis": "leftx", "value": 0.9}, {"wait": 2}])");
    EXPECT_EQ(s.Focused(), "c");
}

}  // namespace
