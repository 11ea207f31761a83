#include "engine/platform/SdlPlatform.h"

#include <cstring>

#include <SDL2/SDL.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "engine/core/DevLog.h"
#include "engine/platform/BackButton.h"
#include "engine/core/Scene.h"
#include "engine/platform/FingerTracker.h"
#include "engine/core/PointerEvent.h"
#include "engine/platform/TextInput.h"
#include "engine/render/gles/GlesRenderBackend.h"

namespace eng {

struct SdlPlatform::Impl {
    PlatformConfig config;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool quit = false;
    bool background = false;
    bool minimised = false;
    bool contextReset = false;
    // An offscreen surface is a pbuffer, whose swap flushes nothing: the software rasteriser would
    // keep every frame's commands and streamed buffers until the next read-back (about 3 MB a
    // frame), so each frame is finished at its present instead.
    bool finishEachFrame = false;
    // One more for every context made; the GLES backend compares it before each frame.
    std::shared_ptr<uint64_t> contexts = std::make_shared<uint64_t>(0);
    bool multiTouch = false;
    bool mouseDown = false;
    // The fingers that are down and counted, with the pointer id each was given.
    FingerTracker fingers;
    bool textOn = false;
    Uint64 lastFrame = 0;
    double deadline = 0;  // seconds on the performance clock of the next frame's start

    double Now() const { return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency()); }

    Vec2 Drawable() const {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }
    Vec2 Window() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }
    // Window points (origin top-left) to drawable pixels (origin bottom-left), at the point's centre.
    Vec2 FromWindow(float x, float y) const {
        Vec2 d = Drawable(), w = Window();
        float sx = w.x > 0 ? d.x / w.x : 1, sy = w.y > 0 ? d.y / w.y : 1;
        return {(x + 0.5f) * sx, d.y - (y + 0.5f) * sy};
    }
    Vec2 FromTouch(float nx, float ny) const {
        Vec2 d = Drawable();
        return {nx * d.x, (1.0f - ny) * d.y};
    }

    bool MakeContext(std::string& error) {
        context = SDL_GL_CreateContext(window);
        if (!context) {
            error = std::string("no GLES 3.0 context: ") + SDL_GetError();
            return false;
        }
        SDL_GL_MakeCurrent(window, context);
        if (config.vsync) SDL_GL_SetSwapInterval(1);
        int major = 0;
        glGetIntegerv(GL_MAJOR_VERSION, &major);
        if (major < 3) {
            error = std::string("the GL context is not GLES 3: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION));
            SDL_GL_DeleteContext(context);
            context = nullptr;
            return false;
        }
        ++*contexts;
        return true;
    }
};

SdlPlatform::SdlPlatform(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlPlatform::~SdlPlatform() {
    if (!impl_) return;
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const PlatformConfig& config, std::string& error) {
    // Touches arrive as touches; the mouse events SDL makes from them are ignored below.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The back button reaches the game as a key (BackButton) instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool windowless = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (windowless && !(asked && *asked) && !config.allowOffscreen) {
        // Nobody would see the game: say so instead of running invisibly.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        error = "no display: SDL found none and fell back to its " + std::string(driver) +
                " driver (set SDL_VIDEODRIVER=offscreen to run without a display on purpose)";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->config = config;
    impl->multiTouch = config.multiTouch;
    impl->finishEachFrame = windowless;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;

    // Multisampling first; some drivers refuse it, then plain.
    std::string lastError;
    for (int samples : {config.msaaSamples, 0}) {
        if (samples < 0) continue;
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        impl->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        config.width, config.height, flags);
        if (!impl->window) {
            lastError = std::string("no window: ") + SDL_GetError();
            continue;
        }
        if (impl->MakeContext(lastError)) break;
        SDL_DestroyWindow(impl->window);
        impl->window = nullptr;
        if (samples == 0) break;
    }
    SDL_StopTextInput();  // SDL starts with text entry on; we turn it on when a field asks
    if (!impl->window || !impl->context) {
        error = lastError.empty() ? "no window" : lastError;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    impl->lastFrame = SDL_GetPerformanceCounter();
    impl->deadline = impl->Now();
    return std::unique_ptr<SdlPlatform>(new SdlPlatform(std::move(impl)));
}

bool SdlPlatform::RecreateContext() {
    Impl& m = *impl_;
    if (m.context) SDL_GL_DeleteContext(m.context);
    m.context = nullptr;
    std::string error;
    if (!m.MakeContext(error)) {
        DevLog::Error("platform", error);
        return false;
    }
    m.contextReset = true;
    return true;
}

void SdlPlatform::PumpEvents(Scene& scene) {
    Impl& m = *impl_;
    auto& input = scene.System<PointerInput>();
    auto push = [&](PointerPhase phase, Vec2 at) { input.Push(PointerEvent{0, phase, at}); };
    // Multi-touch when the platform was set up for it or the UI asks for it: it decides how many
    // fingers count and the id a finger gets as it goes down, which it keeps until its Up.
    const bool multiTouch = m.multiTouch || input.MultiTouchWanted();
    auto& text = scene.System<TextInput>();
    // Text entry (the phone's keyboard) is on only while something asks for it.
    if (text.Wanted() != m.textOn) {
        m.textOn = text.Wanted();
        if (m.textOn) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: m.quit = true; break;
            case SDL_APP_TERMINATING:
                Notify(LifecycleEvent::Terminating);
                m.quit = true;
                break;
            case SDL_APP_LOWMEMORY: Notify(LifecycleEvent::LowMemory); break;
            case SDL_APP_WILLENTERBACKGROUND:
                if (!m.background) {
                    Notify(LifecycleEvent::EnteringBackground);
                    m.background = true;
                }
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (m.background) {
                    m.background = false;
                    // A phone may have thrown the context away while we were gone.
                    if (SDL_GL_MakeCurrent(m.window, m.context) != 0 || SDL_GL_GetCurrentContext() != m.context)
                        RecreateContext();
                    m.lastFrame = SDL_GetPerformanceCounter();
                    m.deadline = m.Now();
                    Notify(LifecycleEvent::EnteredForeground);
                }
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                    m.minimised = true;
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                           e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
                    if (m.minimised) {
                        m.lastFrame = SDL_GetPerformanceCounter();
                        m.deadline = m.Now();
                    }
                    m.minimised = false;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || m.fingers.Count() > 0) break;
                m.mouseDown = true;
                push(PointerPhase::Down, m.FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !m.mouseDown) break;
                push(PointerPhase::Move, m.FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !m.mouseDown) break;
                m.mouseDown = false;
                push(PointerPhase::Up, m.FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_FINGERDOWN: {
                if (m.mouseDown) break;
                const int id = m.fingers.Down(e.tfinger.fingerId, multiTouch);
                if (id >= 0) input.Push(PointerEvent{id, PointerPhase::Down, m.FromTouch(e.tfinger.x, e.tfinger.y)});
                break;
            }
            case SDL_FINGERMOTION: {
                const int id = m.fingers.Find(e.tfinger.fingerId);
                if (id >= 0) input.Push(PointerEvent{id, PointerPhase::Move, m.FromTouch(e.tfinger.x, e.tfinger.y)});
                break;
            }
            case SDL_FINGERUP: {
                const int id = m.fingers.Up(e.tfinger.fingerId);
                if (id >= 0) input.Push(PointerEvent{id, PointerPhase::Up, m.FromTouch(e.tfinger.x, e.tfinger.y)});
                break;
            }
            case SDL_TEXTINPUT:
                if (m.textOn) text.PushText(e.text.text);
                break;
            case SDL_KEYDOWN:
                // The phone's back button; Escape stands in for it on a desktop keyboard.
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_AC_BACK || e.key.keysym.sym == SDLK_ESCAPE)) {
                    scene.System<BackButton>().Press();
                    break;
                }
                if (!m.textOn) break;
                if (e.key.keysym.sym == SDLK_BACKSPACE) text.PushKey(TextKey::Backspace);
                if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) text.PushKey(TextKey::Submit);
                break;
            default: break;
        }
    }
    // Back from a screen with nowhere to go back to: the phone's own back (the home screen; the
    // activity ends or moves behind), the window's close on a desktop.
    if (scene.System<BackButton>().TakeLeave()) {
#ifdef __ANDROID__
        SDL_AndroidBackButton();
#else
        m.quit = true;
#endif
    }
    UpdatePaused();
}

bool SdlPlatform::QuitRequested() const { return impl_->quit; }
void SdlPlatform::RequestQuit() { impl_->quit = true; }
bool SdlPlatform::Suspended() const { return impl_->background || impl_->minimised; }
Vec2 SdlPlatform::DrawableSize() const { return impl_->Drawable(); }
Vec2 SdlPlatform::WindowSize() const { return impl_->Window(); }

float SdlPlatform::PixelScale() const {
    Vec2 d = impl_->Drawable(), w = impl_->Window();
    return w.x > 0 ? d.x / w.x : 1.0f;
}

float SdlPlatform::FrameTime() {
    const Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - impl_->lastFrame) / static_cast<double>(SDL_GetPerformanceFrequency());
    impl_->lastFrame = now;
    return static_cast<float>(std::clamp(dt, 0.0, 0.1));
}

void SdlPlatform::WaitForNextFrame(int targetFrameRate) {
    Impl& m = *impl_;
    if (targetFrameRate <= 0) return;
    const double period = 1.0 / targetFrameRate;
    m.deadline += period;
    double now = m.Now();
    // Fell behind by more than a frame (a hitch, a breakpoint): start pacing afresh.
    if (now - m.deadline > period) m.deadline = now;
    while (now < m.deadline) {
        double left = m.deadline - now;
        if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
        now = m.Now();
        if (left <= 0.002) break;
    }
}

std::unique_ptr<RenderBackend> SdlPlatform::MakeRenderBackend() {
    std::string error;
    auto backend = MakeGlesRenderBackend(error, impl_->contexts);
    if (!backend) {
        DevLog::Error("render", "GLES backend: " + error + "; drawing nothing");
        return MakeNullRenderBackend();
    }
    return backend;
}

void SdlPlatform::Present() {
    SDL_GL_SwapWindow(impl_->window);
    if (impl_->finishEachFrame) glFinish();
}

bool SdlPlatform::TakeContextReset() {
    bool r = impl_->contextReset;
    impl_->contextReset = false;
    return r;
}

void SdlPlatform::SetMultiTouch(bool on) { impl_->multiTouch = on; }

void SdlPlatform::PushLifecycle(LifecycleEvent e) {
    SDL_Event event{};
    switch (e) {
        case LifecycleEvent::EnteringBackground: event.type = SDL_APP_WILLENTERBACKGROUND; break;
        case LifecycleEvent::EnteredForeground: event.type = SDL_APP_DIDENTERFOREGROUND; break;
        case LifecycleEvent::LowMemory: event.type = SDL_APP_LOWMEMORY; break;
        case LifecycleEvent::Terminating: event.type = SDL_APP_TERMINATING; break;
    }
    SDL_PushEvent(&event);
}

std::string SdlPlatform::GlDescription() const {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " | " + (renderer ? renderer : "?");
}

}  // namespace eng
