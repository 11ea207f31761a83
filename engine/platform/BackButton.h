#pragma once
// The phone's back button as the engine sees it (Escape on a desktop keyboard): the platform counts
// a press into the scene's BackButton before the frame; whoever answers it that frame takes it with
// TakePress(), and a press nobody took is dropped after the frame's render step, so it never fires
// later on another screen. A screen with nowhere left to go back to calls LeaveApp(): at its next
// events the platform hands the press to the system (on a phone the home screen, on a desktop the
// window closes).

#include "engine/core/SceneSystem.h"

namespace eng {

class Scene;

class BackButton : public SceneSystem {
public:
    explicit BackButton(Scene&) {}

    void Press() { ++presses_; }
    // True once for each press this frame.
    bool TakePress() {
        if (presses_ == 0) return false;
        --presses_;
        return true;
    }
    void LeaveApp() { leave_ = true; }
    // The platform's side: true once after LeaveApp().
    bool TakeLeave() {
        const bool leave = leave_;
        leave_ = false;
        return leave;
    }

    void OnRender() override { presses_ = 0; }

private:
    int presses_ = 0;
    bool leave_ = false;
};

}  // namespace eng
