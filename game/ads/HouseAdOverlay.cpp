/*
 * Builds one widget tree up front and from then on copies the network's state into it on each
 * update; nothing here decides when an ad opens, ends or pays. Build creates the ad card and the
 * test panel side by side, and Refresh switches between them. Taps travel the other way, through
 * Click and Close on the network, and their effect shows at the next Refresh. The network pointer
 * must be set before Build or Refresh runs, since both use it unchecked.
 */
#include "game/ads/HouseAdOverlay.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/HouseAdNetwork.h"

namespace ferngrit {

namespace {

using fg::Vec2;

// The size is a delta on the anchored span, so negative values are insets: the test panel's title
// stretches across a 1500 wide panel with a delta of -120, which leaves 1380.
fg::GameObject* Widget(fg::Scene& scene, fg::GameObject* parent, const char* name, Vec2 anchorMin,
                       Vec2 anchorMax, Vec2 position, Vec2 size) {
    fg::GameObject* o = scene.CreateObject(name, parent);
    auto* rt = o->AddComponent<fg::RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return o;
}

fg::GameObject* Stretch(fg::Scene& scene, fg::GameObject* parent, const char* name) {
    return Widget(scene, parent, name, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

// Pass `raycast` as false for decoration lying over a button: the accent strip and the art do so,
// leaving taps there to the card.
fg::Image* AddImage(fg::GameObject* o, fg::Color color, bool raycast) {
    auto* image = o->AddComponent<fg::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(raycast);
    return image;
}

fg::Text* AddText(fg::GameObject* o, int size, fg::Color color, fg::TextAnchor align) {
    auto* text = o->AddComponent<fg::Text>();
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(align);
    return text;
}

// Refresh runs every frame, so equal values are filtered out here and an unchanged label is not
// set again.
void SetText(fg::Text* text, const std::string& value) {
    if (text && text->text() != value) text->SetText(value);
}

void SetActive(fg::GameObject* o, bool active) {
    if (o && o->activeSelf() != active) o->SetActive(active);
}

const char* StateName(HouseAdNetwork::UnitState s, bool chinese) {
    switch (s) {
        case HouseAdNetwork::UnitState::Idle:
            return chinese ? "空闲" : "idle";
        case HouseAdNetwork::UnitState::Loading:
            return chinese ? "加载中" : "loading";
        case HouseAdNetwork::UnitState::Ready:
            return chinese ? "已就绪" : "ready";
        case HouseAdNetwork::UnitState::Showing:
            return chinese ? "展示中" : "showing";
    }
    // Reached only by a value outside the enum, as each named state returns above.
    return "";
}

}  // namespace

// The order matters: the network is stored first because Build reads its options, and the closing
// Refresh makes the tree match a network that is already showing something.
HouseAdOverlay* HouseAdOverlay::Create(fg::Scene& scene, std::shared_ptr<HouseAdNetwork> network,
                                       fg::GameObject* parent) {
    fg::GameObject* root = scene.CreateObject("HouseAds", parent);
    auto* overlay = root->AddComponent<HouseAdOverlay>();
    overlay->network_ = std::move(network);
    overlay->Build(scene);
    overlay->Refresh();
    return overlay;
}

void HouseAdOverlay::Build(fg::Scene& scene) {
    // The badge and the test panel's heading take their language here, once; the countdown, the
    // close label and the unit list read the option again on each refresh.
    const bool cn = network_->Options().chinese;
    // A child object rather than the component's own, so hiding the canvas leaves the overlay's
    // object active and Refresh can show it again.
    canvas_ = scene.CreateObject("HouseAdOverlay", gameObject());
    canvas_->SetActive(false);
    auto* rt = canvas_->AddComponent<fg::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    canvas_->AddComponent<fg::Canvas>()->sortOrder = kSortOrder;

    // Covers the app and takes every pointer.
    AddImage(Stretch(scene, canvas_, "blocker"), fg::Color{0.02f, 0.03f, 0.05f, 0.88f}, true);

    adGroup_ = Stretch(scene, canvas_, "ad");
    fg::GameObject* card = Widget(scene, adGroup_, "card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {1320, 700});
    card_ = AddImage(card, fg::Color::White(), true);
    card->AddComponent<fg::Button>()->onClick.AddListener([this] { network_->Click(); });
    fg::GameObject* accent = Widget(scene, card, "accent", {0, 1}, {1, 1}, {0, -16}, {0, 32});
    accent_ = AddImage(accent, fg::Color::White(), false);
    fg::GameObject* art = Widget(scene, card, "art", {0.5f, 1}, {0.5f, 1}, {0, -190}, {240, 240});
    art_ = AddImage(art, fg::Color::White(), false);
    badge_ = AddText(Widget(scene, card, "badge", {0, 1}, {0, 1}, {110, -75}, {180, 60}), 36,
                     fg::Color{1, 1, 1, 0.85f}, fg::TextAnchor::MiddleLeft);
    SetText(badge_, cn ? "广告" : "AD");
    // Title and text share the anchor 0.34, so they meet without overlapping: on the 700 high card
    // the title gets 0.28 of it, 196, and the text below 0.26, 182.
    title_ = AddText(Widget(scene, card, "title", {0.06f, 0.34f}, {0.94f, 0.62f}, {0, 0}, {0, 0}), 96,
                     fg::Color::White(), fg::TextAnchor::MiddleCenter);
    line_ = AddText(Widget(scene, card, "text", {0.08f, 0.08f}, {0.92f, 0.34f}, {0, 0}, {0, 0}), 48,
                    fg::Color{1, 1, 1, 0.92f}, fg::TextAnchor::UpperCenter);

    // Hangs from the ad group and not from the card, so it is placed against the screen's corner
    // yet still disappears with the ad.
    status_ = AddText(Widget(scene, adGroup_, "status", {0, 1}, {0, 1}, {420, -70}, {760, 80}), 44,
                      fg::Color::White(), fg::TextAnchor::MiddleLeft);

    testGroup_ = Stretch(scene, canvas_, "testScreen");
    fg::GameObject* panel =
        Widget(scene, testGroup_, "panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {1500, 820});
    AddImage(panel, fg::Color::Bytes(32, 36, 44), true);
    SetText(AddText(Widget(scene, panel, "title", {0, 1}, {1, 1}, {0, -70}, {-120, 90}), 56,
                    fg::Color::White(), fg::TextAnchor::MiddleLeft),
            cn ? "广告聚合测试" : "Mediation test");
    units_ = AddText(Widget(scene, panel, "units", {0, 0}, {1, 1}, {0, -60}, {-120, -240}), 34,
                     fg::Color::Bytes(220, 226, 235), fg::TextAnchor::UpperLeft);

    // Last, so that it is drawn over the card and the test panel.
    closeButton_ = Widget(scene, canvas_, "closeButton", {1, 1}, {1, 1}, {-170, -70}, {260, 96});
    AddImage(closeButton_, fg::Color::Bytes(240, 240, 240), true);
    // The result of Close can be ignored: if the network refuses, its state is unchanged and the
    // next Refresh draws the same screen.
    closeButton_->AddComponent<fg::Button>()->onClick.AddListener([this] { network_->Close(); });
    closeLabel_ = AddText(Stretch(scene, closeButton_, "label"), 44, fg::Color::Bytes(30, 30, 30),
                          fg::TextAnchor::MiddleCenter);
}

// Empty without a network, with nothing on screen, on the test screen, and for an interstitial
// whose wait is over.
std::string HouseAdOverlay::StatusText() const {
    const HouseAdNetwork::OnScreen* shown = network_ ? network_->Current() : nullptr;
    if (!shown || shown->what != HouseAdNetwork::OnScreen::What::Ad) return {};
    const bool cn = network_->Options().chinese;
    // Rounded up, so 4.2 seconds left reads 5, and 0 appears only once the wait has really ended;
    // truncation would announce the reward up to a second early.
    const int left = static_cast<int>(std::ceil(network_->SecondsLeft()));
    if (shown->kind == AdKind::Rewarded) {
        if (left > 0) return cn ? fmt::format("{} 秒后获得奖励", left) : fmt::format("Reward in {} s", left);
        return cn ? "已获得奖励" : "Reward earned";
    }
    if (left > 0) return cn ? fmt::format("{} 秒后可关闭", left) : fmt::format("Close in {} s", left);
    return {};
}

std::string HouseAdOverlay::UnitsText() const {
    const bool cn = network_->Options().chinese;
    std::string out;
    auto units = network_->Units();
    if (units.empty()) return cn ? "尚未请求任何广告单元" : "No ad unit asked for yet";
    for (const auto& u : units) {
        out += fmt::format("{}  {}  —  {}\n", AdKindName(u.kind),
                           u.adUnitIdentifier.empty() ? (cn ? "(未设置)" : "(not set)") : u.adUnitIdentifier,
                           StateName(u.state, cn));
        // Reports are kept oldest first; walking them backwards puts the newest directly under its
        // unit.
        for (auto it = u.reports.rbegin(); it != u.reports.rend(); ++it) out += "      " + *it + "\n";
    }
    return out;
}

void HouseAdOverlay::Refresh() {
    const HouseAdNetwork::OnScreen* shown = network_->Current();
    SetActive(canvas_, shown != nullptr);
    if (!shown) {
        // Forgetting the ad makes the next opening fill the card afresh, even when the same
        // catalogue entry comes round again.
        shownAd_ = nullptr;
        return;
    }
    const bool cn = network_->Options().chinese;
    const bool isAd = shown->what == HouseAdNetwork::OnScreen::What::Ad;
    SetActive(adGroup_, isAd);
    SetActive(testGroup_, !isAd);
    // Compared by address, so colours, texts and art are set once per ad shown and not on every
    // frame.
    if (isAd && shown->ad && shown->ad != shownAd_) {
        shownAd_ = shown->ad;
        card_->SetColor(shown->ad->background);
        accent_->SetColor(shown->ad->accent);
        SetText(title_, shown->ad->Title(cn));
        SetText(line_, shown->ad->Text(cn));
        art_->SetSprite(shown->ad->image);
        // An ad without an image hides the art object, which would otherwise remain as a plain
        // white square.
        SetActive(art_->gameObject(), !shown->ad->image.empty());
    }
    if (isAd)
        SetText(status_, StatusText());
    else
        SetText(units_, UnitsText());

    // Asked every frame because the answer changes with time: an interstitial's button appears
    // only after its minimum showing time.
    SetActive(closeButton_, network_->CanClose());
    // Until the reward is sent, closing a rewarded ad forfeits it, so the button says so;
    // afterwards, and for everything else, it is a plain close.
    const bool skip = isAd && shown->kind == AdKind::Rewarded && !shown->rewardSent;
    SetText(closeLabel_, skip ? (cn ? "跳过" : "Skip") : (cn ? "关闭" : "Close"));
}

void HouseAdOverlay::Update(const fg::FrameTime&) {
    // The component exists for a moment before Create hands it the network.
    if (!network_) return;
    Refresh();
}

}  // namespace ferngrit
