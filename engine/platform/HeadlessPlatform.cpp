/*
 * Replays injected life-cycle changes and pointer events into the scene, each queue in its own
 * order. Life-cycle changes go first, whatever the order of injection between the two queues, and
 * pointer events are still delivered while suspended.
 */
#include "engine/platform/HeadlessPlatform.h"

#include "engine/core/Scene.h"

namespace eng {

HeadlessPlatform::HeadlessPlatform(const PlatformConfig& config)
    : size_(static_cast<float>(config.width), static_cast<float>(config.height)),
      frameTime_(config.headlessFrameTime),
      multiTouch_(config.multiTouch) {
    pending_.reserve(16);
}

void HeadlessPlatform::InjectBackground(bool background) { lifecycle_.push_back(background ? 1 : 0); }

void HeadlessPlatform::PumpEvents(Scene& scene) {
    for (int to : lifecycle_) {
        // Repeats are dropped: from the foreground, 1, 1, 0 notifies once each way. The listener
        // sees Suspended() false both times, as the flag is set after the first call and cleared
        // before the second.
        if (to == 1 && !suspended_) {
            Notify(LifecycleEvent::EnteringBackground);
            suspended_ = true;
        } else if (to == 0 && suspended_) {
            suspended_ = false;
            Notify(LifecycleEvent::EnteredForeground);
        }
    }
    lifecycle_.clear();
    auto& input = scene.System<PointerInput>();
    const bool multiTouch = multiTouch_ || input.MultiTouchWanted();
    for (const PointerEvent& e : pending_) {
        // The SDL platform's rule: a finger counts from its Down and keeps the id it got there.
        PointerEvent out = e;
        switch (e.phase) {
            case PointerPhase::Down: out.id = fingers_.Down(e.id, multiTouch); break;
            case PointerPhase::Move: out.id = fingers_.Find(e.id); break;
            case PointerPhase::Up:
            case PointerPhase::Cancel: out.id = fingers_.Up(e.id); break;
        }
        // A negative id marks a finger that does not count, so its event is dropped.
        if (out.id >= 0) input.Push(out);
    }
    pending_.clear();
    // Compares end states only: 1 then 0 in one pump leaves paused listeners uncalled.
    UpdatePaused();
}

}  // namespace eng
