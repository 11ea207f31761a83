#pragma once
// A one-line text box. Clicking it selects it, so the platform's text entry goes to it: typed text
// is appended (up to characterLimit characters, 0 = no limit) with broken UTF-8 turned into U+FFFD
// and control characters dropped, Backspace removes the last character, Submit (Enter) ends the
// edit. The text is always valid UTF-8, whatever it was set to. Every change of `Text()` calls the value-changed
// listeners with the new text; the end of an edit (Submit, or being deselected) calls the
// end-edit listeners. The text shows in `textComponent` (by default the first Text on the object
// or below it); while empty, `placeholder` (if set) is shown instead.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace eng {

class Text;
class GameObject;

class InputField : public Component,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public ITextInputHandler {
public:
    using TextListener = std::function<void(const std::string&)>;

    int characterLimit = 0;
    bool interactable = true;
    Text* textComponent = nullptr;
    GameObject* placeholder = nullptr;
    std::vector<TextListener> onValueChanged;
    std::vector<TextListener> onEndEdit;

    const std::string& GetText() const { return text_; }
    // Sets the text (cut to characterLimit); listeners hear of it when it differs.
    void SetText(std::string text);
    // Sets the text without telling the listeners.
    void SetTextWithoutNotify(std::string text);
    bool IsFocused() const { return focused_; }

    void Awake() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    void OnEditKey(EditKey key) override;
    bool WantsFrameCalls() const override { return false; }

private:
    void Show();
    void EndEdit();
    std::string text_;
    bool focused_ = false;
};

}  // namespace eng
