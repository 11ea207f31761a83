#pragma once
// Typed text as the engine sees it (an input field being edited): the platform pushes what the
// player typed and the editing keys into the scene's TextInput before each frame, and turns the
// on-screen keyboard / text entry on while someone has asked for it with SetWanted(true) -- the UI
// event system, while an input field is selected. Emptied after the frame's render step.
//
// Text and keys are kept in one list in the order they came ("c", "a", Backspace, "t" is "ct",
// not "ca"): runs of typed text and editing keys. The list and its text keep their storage between
// frames, so typing allocates nothing once they have grown.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneSystem.h"

namespace eng {

class Scene;

enum class TextKey { Backspace, Submit };

// One step of what was typed: a run of text (Text() gives it) or an editing key.
struct TextEdit {
    bool isKey = false;
    TextKey key = TextKey::Backspace;  // when isKey
    std::size_t begin = 0;             // the run's bytes in the frame's text, when not a key
    std::size_t size = 0;
};

class TextInput : public SceneSystem {
public:
    explicit TextInput(Scene&) {
        text_.reserve(64);
        edits_.reserve(16);
    }

    // Text typed right after other text joins its run.
    void PushText(std::string_view utf8) {
        if (utf8.empty()) return;
        if (edits_.empty() || edits_.back().isKey) edits_.push_back(TextEdit{.begin = text_.size()});
        text_ += utf8;
        edits_.back().size += utf8.size();
    }
    void PushKey(TextKey key) { edits_.push_back(TextEdit{.isKey = true, .key = key}); }

    // This frame's runs of text and editing keys, in the order typed.
    const std::vector<TextEdit>& Edits() const { return edits_; }
    // The UTF-8 of a run of text (empty for a key).
    std::string_view Text(const TextEdit& edit) const {
        return edit.isKey ? std::string_view() : std::string_view(text_).substr(edit.begin, edit.size);
    }

    bool Wanted() const { return wanted_; }
    void SetWanted(bool wanted) { wanted_ = wanted; }

    void OnRender() override {
        text_.clear();
        edits_.clear();
    }

private:
    std::string text_;
    std::vector<TextEdit> edits_;
    bool wanted_ = false;
};

}  // namespace eng
