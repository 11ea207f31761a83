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
        // Same one-finger rule as the SDL platform: a second finger is ignored while one is down.
        if (!multiTouch) {
            if (e.phase == PointerPhase::Down) {
                if (downFinger_ >= 0) continue;
                downFinger_ = e.id;
            } else if (e.id != downFinger_) {
                continue;
            } else if (e.phase == PointerPhase::Up || e.phase == PointerPhase::Cancel) {
                downFinger_ = -1;
            }
        }
        PointerEvent out = e;
        if (!multiTouch) out.id = 0;
        input.Push(out);
    }
    pending_.clear();
}

}  // namespace eng
