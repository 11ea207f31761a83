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
    Limit(text, characterLimit);
    text_ = std::move(text);
    Show();
}

void InputField::SetText(std::string text) {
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
    std::string next = text_;
    for (char c : utf8)
        if (c != '\n' && c != '\r') next.push_back(c);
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
