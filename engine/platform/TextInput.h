#pragma once
// Typed text as the engine sees it (an input field being edited): the platform pushes what the
// player typed and the editing keys into the scene's TextInput before each frame, and turns the
// on-screen keyboard / text entry on while someone has asked for it with SetWanted(true) -- the UI
// event system, while an input field is selected. Emptied after the frame's render step.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneSystem.h"

namespace eng {

class Scene;

enum class TextKey { Backspace, Submit };

class TextInput : public SceneSystem {
public:
    explicit TextInput(Scene&) {
        typed_.reserve(64);
        keys_.reserve(16);
    }

    void PushText(std::string_view utf8) { typed_ += utf8; }
    void PushKey(TextKey key) { keys_.push_back(key); }
    // This frame's typed text (UTF-8) and editing keys, in order typed.
    const std::string& Typed() const { return typed_; }
    const std::vector<TextKey>& Keys() const { return keys_; }

    bool Wanted() const { return wanted_; }
    void SetWanted(bool wanted) { wanted_ = wanted; }

    void OnRender() override {
        typed_.clear();
        keys_.clear();
    }

private:
    std::string typed_;
    std::vector<TextKey> keys_;
    bool wanted_ = false;
};

}  // namespace eng
