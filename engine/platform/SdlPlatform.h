#pragma once
// The SDL2 platform: a resizable, high-DPI aware window (portrait 540 × 960 points by default) with a
// GLES 3.0 context, mouse and touch turned into one-finger pointer events (a mouse drag with the
// left button acts as a touch), frame pacing, and the app life cycle. Under SDL_VIDEODRIVER=offscreen
// it draws into an EGL surface with no display, which is how tests and screenshots run.
//
// Create() never crashes for want of a display, GPU or context: it returns null and says why in
// `error` (the app prints it and exits non-zero). SDL and GL types stay inside the implementation.

#include <memory>
#include <string>

#include "engine/platform/Platform.h"

namespace eng {

class SdlPlatform final : public Platform {
public:
    static std::unique_ptr<SdlPlatform> Create(const PlatformConfig& config, std::string& error);
    ~SdlPlatform() override;

    const char* Name() const override { return "sdl"; }
    void PumpEvents(Scene& scene) override;
    bool QuitRequested() const override;
    void RequestQuit() override;
    bool Suspended() const override;
    Vec2 DrawableSize() const override;
    Vec2 WindowSize() const override;
    float FrameTime() override;
    void WaitForNextFrame(int targetFrameRate) override;
    std::unique_ptr<RenderBackend> MakeRenderBackend() override;
    void Present() override;
    bool TakeContextReset() override;
    void SetMultiTouch(bool on) override;

    // Drops the GL context and makes a new one, as happens when a phone resumes without its
    // context; the next TakeContextReset() reports it, and the GLES backend this platform made
    // notices it by itself before its next frame. False (with a dev-log error) if no new context
    // could be made.
    bool RecreateContext();
    // Puts the life-cycle event into SDL's queue as the phone's system does (EnteringBackground,
    // EnteredForeground); the next PumpEvents reads it like a real one. For desktop runs that play
    // a phone's going away (dicelane --background-at) and for tests.
    void PushLifecycle(LifecycleEvent e);
    // "OpenGL ES 3.2 Mesa ..." and the renderer's name, for the log.
    std::string GlDescription() const;
    // Screen points per drawable pixel ratio (1 unless high-DPI).
    float PixelScale() const;

private:
    struct Impl;
    explicit SdlPlatform(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
