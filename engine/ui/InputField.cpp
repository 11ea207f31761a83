#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

// Cuts `s` to at most `limit` characters (not bytes).
void Limit(std::string& s, int limit) {
    if (limit <= 0) return;
    size_t i = 0;
    for (int n = 0; n < limit && i < s.size(); ++n) Font::NextCodepoint(s, i);
    s.resize(i);
}

// C0 controls, DEL and the C1 controls: nothing a one-line field can show.
bool IsControl(uint32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

// Appends `utf8` to `out` as valid UTF-8, malformed bytes as U+FFFD, control characters dropped
// when `dropControls`.
void AppendClean(std::string& out, std::string_view utf8, bool dropControls) {
    for (size_t i = 0; i < utf8.size();) {
        const uint32_t cp = Font::NextCodepoint(utf8, i);
        if (!(dropControls && IsControl(cp))) Font::AppendCodepoint(out, cp);
    }
}

// The text as valid UTF-8 (untouched when it already is).
std::string Valid(std::string text) {
    for (size_t i = 0; i < text.size();) {
        const size_t at = i;
        if (Font::NextCodepoint(text, i) == 0xFFFD && text.compare(at, 3, "\xEF\xBF\xBD") != 0) {
            std::string clean = text.substr(0, at);
            AppendClean(clean, std::string_view(text).substr(at), false);
            return clean;
        }
    }
    return text;
}

// The text is always valid UTF-8, so its last character starts at the last byte that is not a
// continuation byte.
void RemoveLastCharacter(std::string& s) {
    size_t end = s.size();
    while (end > 0) {
        --end;
        if ((static_cast<uint8_t>(s[end]) & 0xC0) != 0x80) break;  // not a continuation byte
    }
    s.resize(end);
}

}  // namespace

void InputField::Awake() {
    if (!textComponent) textComponent = GetGameObject().GetComponentInChildren<Text>(true);
    Show();
}

void InputField::OnDisable() {
    if (!focused_) return;
    if (EventSystem* events = GetScene().FindSystem<EventSystem>())
        if (events->SelectedObject() == &GetGameObject()) events->SetSelectedGameObject(nullptr);
    focused_ = false;
}

void InputField::SetTextWithoutNotify(std::string text) {
    text = Valid(std::move(text));
    Limit(text, characterLimit);
    text_ = std::move(text);
    Show();
}

void InputField::SetText(std::string text) {
    text = Valid(std::move(text));
    Limit(text, characterLimit);
    if (text == text_) return;
    text_ = std::move(text);
    Show();
    const auto listeners = onValueChanged;
    for (const auto& f : listeners)
        if (f) f(text_);
}

void InputField::Show() {
    if (textComponent) textComponent->text = text_;
    if (placeholder) placeholder->SetActive(text_.empty());
}

void InputField::OnPointerClick(PointerEventData&) {
    if (interactable) GetScene().System<EventSystem>().SetSelectedGameObject(&GetGameObject());
}

void InputField::OnSelect() { focused_ = interactable; }

void InputField::OnDeselect() {
    if (focused_) EndEdit();
}

void InputField::EndEdit() {
    focused_ = false;
    const auto listeners = onEndEdit;
    for (const auto& f : listeners)
        if (f) f(text_);
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!focused_) return;
    // What the platform hands over is taken as untrusted bytes: broken UTF-8 becomes U+FFFD and
    // control characters (line breaks, tabs, escapes) are dropped.
    std::string next = text_;
    AppendClean(next, utf8, true);
    SetText(std::move(next));
}

void InputField::OnEditKey(EditKey key) {
    if (!focused_) return;
    if (key == EditKey::Backspace) {
        if (text_.empty()) return;
        std::string next = text_;
        RemoveLastCharacter(next);
        SetText(std::move(next));
    } else {
        GetScene().System<EventSystem>().SetSelectedGameObject(nullptr);  // deselecting ends the edit
    }
}

}  // namespace eng
