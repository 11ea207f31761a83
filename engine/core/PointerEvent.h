#pragma once
// Pointer input as the engine sees it: one finger, or the mouse acting as a finger (a drag with the
// button held is a touch moving). The platform turns its touch and mouse events into these and
// pushes them into the scene's PointerInput before each frame; the UI event system reads them in
// its OnInput step. Positions are pixels of the drawable surface with the origin at the BOTTOM-LEFT
// and y up -- the convention of Camera screen points and the UI canvas.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"

namespace eng {

class Scene;

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEvent {
    int id = 0;                       // 0 for the mouse and the first finger
    PointerPhase phase = PointerPhase::Down;
    Vec2 position{0, 0};              // pixels, origin bottom-left
};

// This frame's pointer events, oldest first, plus where the pointer is and whether it is down. The
// platform (or a test) pushes; the list is emptied after the frame's render step, so events pushed
// before Scene::Tick are seen by exactly that frame.
class PointerInput : public SceneSystem {
public:
    explicit PointerInput(Scene&) { events_.reserve(32); }

    void Push(const PointerEvent& e) {
        events_.push_back(e);
        position_ = e.position;
        if (e.phase == PointerPhase::Down) down_ = true;
        if (e.phase == PointerPhase::Up || e.phase == PointerPhase::Cancel) down_ = false;
    }
    const std::vector<PointerEvent>& Events() const { return events_; }
    bool IsDown() const { return down_; }
    Vec2 Position() const { return position_; }

    // The UI's wish for every finger (each with its own id) rather than only the first; the
    // platform reads it before each frame's events.
    bool MultiTouchWanted() const { return multiTouchWanted_; }
    void SetMultiTouchWanted(bool wanted) { multiTouchWanted_ = wanted; }

    void OnRender() override { events_.clear(); }

private:
    std::vector<PointerEvent> events_;
    Vec2 position_{0, 0};
    bool down_ = false;
    bool multiTouchWanted_ = false;
};

}  // namespace eng
