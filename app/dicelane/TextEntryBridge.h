#pragma once
// Hands what the player typed from the platform's TextInput to the UI's selected input field, and
// tells the platform to keep text entry (the on-screen keyboard) on while a field wants it. The UI
// knows nothing of the platform and the platform nothing of the UI; the app joins them here.

#include "engine/core/Scene.h"
#include "engine/platform/TextInput.h"
#include "engine/ui/EventSystem.h"

class TextEntryBridge : public eng::SceneSystem {
public:
    explicit TextEntryBridge(eng::Scene& scene)
        : input_(scene.System<eng::TextInput>()), events_(scene.System<eng::EventSystem>()) {}

    void OnInput() override {
        // In the order typed: a Backspace takes back what came before it, not what came after.
        for (const eng::TextEdit& edit : input_.Edits()) {
            if (!edit.isKey) events_.SubmitText(input_.Text(edit));
            else events_.SubmitKey(edit.key == eng::TextKey::Backspace ? eng::EditKey::Backspace : eng::EditKey::Submit);
        }
        input_.SetWanted(events_.WantsTextInput());
    }

private:
    eng::TextInput& input_;
    eng::EventSystem& events_;
};
