#pragma once
// The start-up loading bar: fills `sliderImage` with the launcher's progress each frame and removes its
// own object once the progress reaches 1. When loading stalls it names what is still loading.
//
// Template fields: "sliderImage" (path of the child with the filled image), "stalledText" (path of a child
// with a text, optional).
#include <string>

#include "engine/core/Component.h"
#include "engine/rx/Subscription.h"

namespace fg {
class Image;
class Text;
}  // namespace fg

namespace ferngrit {

class GameLanuncher;

class UI_LoadingMenu : public fg::Component {
    FG_COMPONENT(UI_LoadingMenu)
  public:
    void Read(const fg::FieldReader& reader) override;
    void OnDestroy() override { frames_.Dispose(); }

    void Init(GameLanuncher* launcher);
    void ShowStalled(const std::string& names);

    std::string sliderImagePath = "Slider/Fill";
    std::string stalledTextPath = "Text";
    fg::Image* sliderImage = nullptr;
    GameLanuncher* lanuncher = nullptr;

  private:
    void Frame();
    fg::Subscription frames_;
};

}  // namespace ferngrit
