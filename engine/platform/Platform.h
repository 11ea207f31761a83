#pragma once
// The one door to the operating system: a window with a GL context (or none), pointer input, the
// app's life cycle and frame pacing. Two implementations: SDL2 (desktop and phone) and headless
// (tests and the sim runner: no window, frame times supplied, pointer events injected). The app's
// composition root makes one and drives it with a GameLoop.
//
// Life cycle: when the app goes to the background (or the window is minimised) Suspended() turns
// true and the loop stops ticking the scene, so neither the simulation nor anything that saves
// runs; the listener hears about it first so saved state can be settled. Coming back resets the
// frame clock (no huge first frame) and, if the GL context was lost meanwhile, makes a new one and
// reports it once through TakeContextReset(). Whatever else must stop while the app is away (the
// sound) listens with AddPausedListener().

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

namespace eng {

class Scene;

struct PlatformConfig {
    std::string title = "dicelane";
    int width = 540;             // window size in screen points, portrait by default
    int height = 960;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    int msaaSamples = 4;         // tried first; the window opens without if it is refused
    bool multiTouch = false;     // false: only the first finger counts
    // SDL falls back to its offscreen driver on a machine without a display. Allowed, that runs
    // headless (screenshots); not allowed, it is "no display" unless SDL_VIDEODRIVER asked for it.
    bool allowOffscreen = false;
    float headlessFrameTime = 1.0f / 60.0f;  // the headless platform's fixed frame time
};

enum class LifecycleEvent { EnteringBackground, EnteredForeground, LowMemory, Terminating };

class Platform {
public:
    virtual ~Platform() = default;
    virtual const char* Name() const = 0;

    // Reads every pending window, input and life-cycle event; pointer events are pushed into the
    // scene's PointerInput.
    virtual void PumpEvents(Scene& scene) = 0;
    virtual bool QuitRequested() const = 0;
    virtual void RequestQuit() = 0;
    // In the background or minimised: do not tick or draw.
    virtual bool Suspended() const = 0;

    // The GL drawable in pixels, and the window in screen points (they differ on high-DPI screens).
    virtual Vec2 DrawableSize() const = 0;
    virtual Vec2 WindowSize() const = 0;

    // Real seconds since the previous call (clamped to a tenth of a second; the headless platform
    // returns its configured frame time).
    virtual float FrameTime() = 0;
    // Sleeps out the rest of the frame to hold `targetFrameRate` (0 or less: no pacing).
    virtual void WaitForNextFrame(int targetFrameRate) = 0;

    // A backend drawing into this platform's window: the GLES backend, or the null one headless.
    virtual std::unique_ptr<RenderBackend> MakeRenderBackend() = 0;
    // Shows the frame just drawn.
    virtual void Present() = 0;
    // True once after the GL context was made again.
    virtual bool TakeContextReset() = 0;

    virtual void SetMultiTouch(bool on) = 0;

    void SetLifecycleListener(std::function<void(LifecycleEvent)> listener) { lifecycle_ = std::move(listener); }
    // The one hook for what must stop while the app is away, the sound above all: called with true
    // when Suspended() turns true (background, minimised) and with false when it turns false,
    // within the PumpEvents that read the change, so before any frame is ticked after it. Several
    // may listen; they are called in the order they were added.
    void AddPausedListener(std::function<void(bool paused)> listener) { paused_.push_back(std::move(listener)); }

protected:
    void Notify(LifecycleEvent e) {
        if (lifecycle_) lifecycle_(e);
    }
    // Implementations call this at the end of PumpEvents.
    void UpdatePaused() {
        if (Suspended() == wasPaused_) return;
        wasPaused_ = !wasPaused_;
        for (const auto& listener : paused_) listener(wasPaused_);
    }

private:
    std::function<void(LifecycleEvent)> lifecycle_;
    std::vector<std::function<void(bool)>> paused_;
    bool wasPaused_ = false;
};

}  // namespace eng
