#pragma once
// A text widget with a fixed text id: fills itself from the language table once the game has loaded.
//
// Template field: "languageID".
#include "engine/core/Component.h"
#include "engine/rx/Subscription.h"

namespace fg {
class Text;
}

namespace ferngrit {

class LanguageService;

class LanguageText : public fg::Component {
    FG_COMPONENT(LanguageText)
  public:
    void Read(const fg::FieldReader& reader) override;
    void Awake() override;
    bool WantsUpdate() const override { return !started_; }
    void Update(const fg::FrameTime&) override { Start(); }
    void OnDestroy() override { waiting_.Dispose(); }

    // The start step (the first frame runs it).
    void Start();

    int languageID = 0;
    fg::Text* text = nullptr;

  private:
    void Fill();
    bool started_ = false;
    fg::Subscription waiting_;
};

}  // namespace ferngrit
