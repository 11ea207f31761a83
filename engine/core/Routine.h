#pragma once
// Step routines: C++20 coroutines that a component runs across frames.
//
//   eng::Routine Blink(Light& l) { l.On(); co_yield eng::WaitForSeconds{0.5f}; l.Off(); }
//   component.StartCoroutine(Blink(light));
//
// The first step runs at once, inside StartCoroutine. What a step yields says when the next one runs:
//   co_yield nullptr (or 0)            the next frame
//   co_yield WaitForSeconds{s}         once s seconds of scaled time have passed
//   co_yield WaitForSecondsRealtime{s} once s seconds of real (unscaled) time have passed
//   co_yield WaitUntil{pred}           the first frame on which pred() is true
//   co_yield OtherRoutine()            runs that routine (its first step at once) and resumes when it ends;
//                                      an empty Routine{} waits for the next frame
// Resumption happens in the frame's routine pass, after Update, never twice in one frame. A routine
// stops (its frame is freed, code after the yield never runs) when its component is disabled or
// destroyed, or when stopped by handle.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace eng {

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
// The predicate is asked once per frame in the routine pass; the routine counts as running then, so
// the predicate may stop it (switch its component off). It may capture only things without a
// destructor (pointers, references, numbers): GCC 12 destroys the temporaries of a co_yield
// expression twice, so a captured string, vector or function would be freed twice. Keep such things
// on the component and capture `this`.
struct WaitUntil {
    template <class F>
    WaitUntil(F predicate) : condition(std::move(predicate)) {  // NOLINT(google-explicit-constructor)
        static_assert(std::is_trivially_destructible_v<F>,
                      "WaitUntil: capture only pointers, references and numbers (see Routine.h)");
    }
    std::function<bool()> condition;
};

class Routine {
public:
    enum class WaitKind { NextFrame, Seconds, Realtime, Until, Nested };

    struct promise_type {
        WaitKind kind = WaitKind::NextFrame;
        float amount = 0;       // seconds to wait, turned into a deadline by the scheduler
        bool deadlineSet = false;
        double deadline = 0;
        std::function<bool()> condition;
        std::coroutine_handle<promise_type> nested;  // owned while waiting on it
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        std::suspend_always yield_value(std::nullptr_t) noexcept { return Next(); }
        std::suspend_always yield_value(int) noexcept { return Next(); }
        std::suspend_always yield_value(WaitForSeconds w) noexcept { return Timed(WaitKind::Seconds, w.seconds); }
        std::suspend_always yield_value(WaitForSecondsRealtime w) noexcept {
            return Timed(WaitKind::Realtime, w.seconds);
        }
        std::suspend_always yield_value(WaitUntil w) {
            kind = WaitKind::Until;
            condition = std::move(w.condition);
            return {};
        }
        std::suspend_always yield_value(Routine&& inner) noexcept {
            // An empty routine (a helper that had nothing to run) is a plain wait for the next frame.
            if (!inner.handle_) return Next();
            kind = WaitKind::Nested;
            nested = std::exchange(inner.handle_, {});
            return {};
        }

    private:
        std::suspend_always Next() noexcept {
            kind = WaitKind::NextFrame;
            return {};
        }
        std::suspend_always Timed(WaitKind k, float s) noexcept {
            kind = k;
            amount = s;
            deadlineSet = false;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Names one running routine; stays harmless after the routine ends.
struct RoutineHandle {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace eng
