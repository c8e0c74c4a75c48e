#pragma once
// The two sandbox gifts ("Primary" after one video, "Advanced" after three), paid in items into the
// sandbox inventory. The backpack sets giftType before the screen opens. Each watched video is counted and
// saved (with the sandbox world); the last one pays, takes the gift off offer and closes the screen.
//
// Template fields: those of UIBase, "giftContent_0"/"giftContentCount_0", "giftContent_1"/
// "giftContentCount_1" (item ids and counts). Widgets by field name: giftObject_0, giftObject_1,
// giftItemImages (its children's images, in content order), giftItemTexts (likewise, texts), giftTrails
// (optional), adsCountText, tilteText, getGiftButton, backButton; the box's Animator (states "gift" and
// "idle") is found on giftAnim when present.
#include <vector>

#include "game/ui/RewardOnce.h"
#include "game/ui/UIBase.h"

namespace fg {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace fg

namespace ferngrit {

class UI_GiftMenu : public UIBase {
    FG_COMPONENT(UI_GiftMenu)
  public:
    void Read(const fg::FieldReader& reader) override;
    void Init() override;
    void OnOpen() override;
    void OnClose() override;

    // Videos a gift needs: 1 for gift 0, 3 for gift 1.
    static int VideosNeeded(int giftType) { return giftType == 1 ? 3 : 1; }

    void OnGetGiftButton();
    // One watched video: counted; the gift is paid once enough are counted.
    void GetGift();
    void UpdateCountText();

    std::vector<int> giftContent_0{102, 305, 300, 25};
    std::vector<int> giftContentCount_0{1, 3, 2, 1};
    std::vector<int> giftContent_1{103, 306, 304, 25};
    std::vector<int> giftContentCount_1{1, 3, 3, 2};
    int giftType = 0;
    fg::Animator* giftAnim = nullptr;
    fg::GameObject* giftObject_0 = nullptr;
    fg::GameObject* giftObject_1 = nullptr;
    std::vector<fg::Image*> giftItemImages;
    std::vector<fg::Text*> giftItemTexts;
    fg::GameObject* giftTrails = nullptr;
    fg::Text* adsCountText = nullptr;
    fg::Text* tilteText = nullptr;
    fg::Button* getGiftButton = nullptr;
    fg::Button* backButton = nullptr;

  private:
    const std::vector<int>& Content() const { return giftType == 1 ? giftContent_1 : giftContent_0; }
    const std::vector<int>& Counts() const { return giftType == 1 ? giftContentCount_1 : giftContentCount_0; }
    RewardOnce rewards_;
};

}  // namespace ferngrit
