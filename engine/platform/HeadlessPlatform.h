#pragma once
// The platform of tests and the sim runner: no window and no GL; every frame lasts the configured
// frame time; pointer events and life-cycle changes are injected and delivered at the next
// PumpEvents, exactly like real ones.

#include <vector>

#include "engine/platform/FingerTracker.h"
#include "engine/platform/Platform.h"
#include "engine/core/PointerEvent.h"

namespace eng {

class HeadlessPlatform final : public Platform {
public:
    explicit HeadlessPlatform(const PlatformConfig& config = {});

    const char* Name() const override { return "headless"; }
    void PumpEvents(Scene& scene) override;
    bool QuitRequested() const override { return quit_; }
    void RequestQuit() override { quit_ = true; }
    bool Suspended() const override { return suspended_; }
    Vec2 DrawableSize() const override { return size_; }
    Vec2 WindowSize() const override { return size_; }
    float FrameTime() override { return frameTime_; }
    void WaitForNextFrame(int) override {}
    std::unique_ptr<RenderBackend> MakeRenderBackend() override { return MakeNullRenderBackend(); }
    void Present() override { ++presented_; }
    bool TakeContextReset() override { return false; }
    void SetMultiTouch(bool on) override { multiTouch_ = on; }

    // Delivered at the next PumpEvents.
    void InjectPointer(const PointerEvent& e) { pending_.push_back(e); }
    void InjectBackground(bool background);
    void SetFrameTime(float seconds) { frameTime_ = seconds; }
    void SetDrawableSize(Vec2 size) { size_ = size; }
    int PresentedFrames() const { return presented_; }

private:
    Vec2 size_;
    float frameTime_;
    bool quit_ = false;
    bool suspended_ = false;
    bool multiTouch_ = false;
    int presented_ = 0;
    FingerTracker fingers_;
    std::vector<PointerEvent> pending_;
    std::vector<int> lifecycle_;  // queued: 1 = to background, 0 = to foreground
};

}  // namespace eng
