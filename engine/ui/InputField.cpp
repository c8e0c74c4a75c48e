/*
 * Keeps the text of an input field, filters what goes into it and mirrors it to a label and a
 * placeholder child. Typed and assigned text passes through Accept, which applies the content type
 * and the character limit, and then Set, which refreshes the children and notifies. While focused,
 * FocusedUpdate applies the frame's keys, and its false result asks the dispatcher to end the
 * focus, which leads to OnBlur.
 */
#include "engine/ui/InputField.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace fg {
namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Counts the bytes that start a character, so a two-byte letter counts once against the limit.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

// Byte length of the UTF-8 sequence that starts with `lead` (1 for stray bytes).
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Drops trailing continuation bytes, then the lead byte, so a three-byte character goes as a
// whole. An empty string stays empty.
void PopCodePoint(std::string& s) {
    while (!s.empty() && IsContinuation(static_cast<unsigned char>(s.back()))) s.pop_back();
    if (!s.empty()) s.pop_back();
}

}  // namespace

void InputField::Read(const FieldReader& r) {
    r.Get("text", text_);
    r.Get("readOnly", readOnly_);
    r.Get("interactable", interactable_);
    int limit = 0;
    if (r.Get("characterLimit", limit)) SetCharacterLimit(limit);
    std::string type;
    if (r.Get("contentType", type)) {
        if (type == "Standard")
            contentType_ = ContentType::Standard;
        else if (type == "IntegerNumber")
            contentType_ = ContentType::IntegerNumber;
        else if (type == "DecimalNumber")
            contentType_ = ContentType::DecimalNumber;
        else
            r.Fail("contentType", "expected Standard, IntegerNumber or DecimalNumber");
    }
    r.Get("textComponent", textChild_);
    r.Get("placeholder", placeholderChild_);
    // Filtered last, once the limit and content type are known. This assigns directly, without
    // Show or an event; Awake does the first Show.
    text_ = Accept("", text_);
}

void InputField::Awake() {
    focused_ = false;
    Show();
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    // A lower limit cuts the present text at once, with onValueChanged if that changes it.
    Set(Accept("", text_), true);
}

void InputField::SetText(const std::string& utf8) {
    Set(Accept("", utf8), true);
}
void InputField::SetTextWithoutNotify(const std::string& utf8) {
    Set(Accept("", utf8), false);
}

void InputField::Set(const std::string& utf8, bool notify) {
    // Equal text raises no event, so a listener that sets the same text again does not loop.
    if (utf8 == text_) return;
    text_ = utf8;
    Show();
    if (notify) onValueChanged.Invoke(text_);
}

// Only `utf8` is filtered; `current` is returned as given and counts towards the limit. With limit
// 5, "abcd" plus "xyz" gives "abcdx".
std::string InputField::Accept(const std::string& current, const std::string& utf8) const {
    std::string out;
    size_t count = CodePoints(current);
    for (size_t i = 0; i < utf8.size();) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        // A sequence cut off at the end of the input is taken only as far as the bytes go.
        size_t len = std::min(SequenceLength(lead), utf8.size() - i);
        std::string ch = utf8.substr(i, len);
        i += len;
        if (IsContinuation(lead) || lead < 0x20 || lead == 0x7F) continue;  // stray bytes, control characters
        if (contentType_ != ContentType::Standard) {
            bool digit = lead >= '0' && lead <= '9';
            // A minus counts only as the very first character, a point only once: for
            // DecimalNumber "-1.2.3-" becomes "-1.23".
            bool sign = lead == '-' && current.empty() && out.empty();
            bool point = contentType_ == ContentType::DecimalNumber && lead == '.' &&
                         (current + out).find('.') == std::string::npos;
            if (!digit && !sign && !point) continue;
        }
        if (characterLimit_ > 0 && count >= static_cast<size_t>(characterLimit_)) break;
        out += ch;
        ++count;
    }
    return current + out;
}

void InputField::Show() {
    GameObject* o = gameObject();
    if (o == nullptr) return;
    // The caret goes into the label only, never into text_.
    if (GameObject* t = textChild_.empty() ? nullptr : o->FindDeep(textChild_)) {
        if (auto* label = t->GetComponent<Text>()) label->SetText(focused_ ? text_ + "|" : text_);
    }
    if (GameObject* p = placeholderChild_.empty() ? nullptr : o->FindDeep(placeholderChild_))
        p->SetActive(text_.empty() && !focused_);
}

void InputField::OnFocus(Input& input) {
    focused_ = true;
    if (!readOnly_) input.StartTextInput();
    Show();
}

void InputField::OnBlur(Input& input) {
    // Makes onEndEdit fire once per focus, even if OnBlur is called again.
    if (!focused_) return;
    focused_ = false;
    input.StopTextInput();
    Show();
    onEndEdit.Invoke(text_);
}

bool InputField::FocusedUpdate(Input& input) {
    if (!IsActiveAndEnabled() || !interactable_) return false;
    if (!readOnly_) {
        std::string next = text_;
        // Backspaces apply before the typed text, and the result is set once: "abc" with one
        // backspace and "d" becomes "abd" with a single onValueChanged.
        for (int i = 0; i < input.Backspaces(); ++i) PopCodePoint(next);
        if (!input.TextTyped().empty()) next = Accept(next, input.TextTyped());
        Set(next, true);
    }
    return !(input.GetKeyDown("return") || input.GetKeyDown("keypad enter"));
}

}  // namespace fg
