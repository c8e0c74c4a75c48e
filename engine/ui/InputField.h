#pragma once
// A one-line text field. A press focuses it (SDL text input on, the on-screen keyboard on phones); typed
// UTF-8 is appended up to the character limit, backspace removes the last character, and Enter or a press
// elsewhere ends the edit (onEndEdit with the text). The text shows in the child Text named by
// "textComponent" (a caret "|" follows it while focused); the "placeholder" child shows while it is empty.
//   "text", "readOnly", "interactable", "characterLimit" (characters, 0: none),
//   "contentType": "Standard" | "IntegerNumber" | "DecimalNumber",
//   "textComponent" (default "Text"), "placeholder" (default "Placeholder").
#include <string>

#include "engine/ui/PointerTarget.h"

namespace fg {

class Text;

class InputField : public PointerTarget {
    FG_COMPONENT(InputField)
  public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };

    void Read(const FieldReader& r) override;
    void Awake() override;

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit) and calls onValueChanged when it changed.
    void SetText(const std::string& utf8);
    void SetTextWithoutNotify(const std::string& utf8);
    bool readOnly() const { return readOnly_; }
    void SetReadOnly(bool on) { readOnly_ = on; }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType t) { contentType_ = t; }
    bool isFocused() const { return focused_; }

    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;

    bool TakesFocus() const override { return interactable_; }
    void OnFocus(Input& input) override;
    void OnBlur(Input& input) override;
    bool FocusedUpdate(Input& input) override;

  private:
    // `utf8` filtered for the content type and cut so that the limit holds.
    std::string Accept(const std::string& current, const std::string& utf8) const;
    void Set(const std::string& utf8, bool notify);
    void Show();

    std::string text_;
    bool readOnly_ = false;
    bool interactable_ = true;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    std::string textChild_ = "Text";
    std::string placeholderChild_ = "Placeholder";
    bool focused_ = false;
};

}  // namespace fg
