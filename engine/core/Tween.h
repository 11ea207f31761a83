#pragma once
// Tweens: values moved smoothly over time by the scene's TweenRunner.
//
//   scene.Tweens().MoveLocal(icon.GetTransform(), {0, 40, 0}, 0.3f).SetEase(Ease::OutBack)
//        .OnComplete([&] { ... });
//
// Each tween has a duration, an ease (out-quad unless set), an optional delay, scaled or real time
// (SetRealTime: runs on unscaled time, so it goes on while the game is paused by time scale 0),
// loops, and start/update/complete callbacks. The start value is read when the tween starts (after
// its delay). Killing a target's tweens stops them where they are without completing them: no
// complete callback. Tweens run whether their target object is active or not. Callbacks run on the
// main thread inside the tween pass of the frame step; a callback may kill its own tween and start
// others (on the same target too), which first move in the next pass. However long a frame, a
// looping tween lands where the whole runs it held leave it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ease.h"
#include "engine/core/Math.h"

namespace eng {

class Transform;
class TweenRunner;

enum class LoopType { Restart, Yoyo };

// Names one tween; harmless once it has ended (its slot may be reused, the id is not).
struct TweenId {
    uint32_t slot = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
};

class Tween {
public:
    enum class Kind { LocalMove, LocalMoveX, LocalMoveY, WorldMove, Scale, Float, Vector, Path, LocalPath, Call };

    Tween& SetEase(Ease e) { ease_ = e; return *this; }
    Tween& SetDelay(float seconds) { delay_ = seconds; return *this; }
    Tween& SetRealTime(bool realTime = true) { realTime_ = realTime; return *this; }
    // `count` full runs (-1 forever); Yoyo runs every other one backwards.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart) { loops_ = count; loopType_ = type; return *this; }
    // The target that Kill(target) finds; transform tweens target their transform already.
    Tween& SetTarget(const void* target) { target_ = target; return *this; }
    Tween& OnStart(std::function<void()> f) { onStart_ = std::move(f); return *this; }
    Tween& OnUpdate(std::function<void()> f) { onUpdate_ = std::move(f); return *this; }
    Tween& OnComplete(std::function<void()> f) { onComplete_ = std::move(f); return *this; }
    // Starts from this value instead of the current one.
    Tween& From(Vec3 from) { from_ = from; hasFrom_ = true; return *this; }
    Tween& From(float from) { from_ = Vec3(from, 0, 0); hasFrom_ = true; return *this; }

    TweenId Id() const { return {slot_, generation_}; }
    float Duration() const { return duration_; }
    // Fraction of the current run done, eased, in the tween's own terms (0 before it starts).
    float ElapsedFraction() const { return duration_ > 0 ? elapsed_ / duration_ : (started_ ? 1.0f : 0.0f); }

private:
    friend class TweenRunner;
    void Apply(float eased);
    void Capture();
    // Where Kill(..., complete = true) leaves it: the end, or the start for a yoyo whose last run goes back.
    float EndValue() const { return loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0 ? 0.0f : 1.0f; }

    Kind kind_ = Kind::Call;
    Ease ease_ = kDefaultEase;
    float duration_ = 0;
    float delay_ = 0;
    float elapsed_ = 0;
    float delayElapsed_ = 0;
    int loops_ = 1;
    int loopsDone_ = 0;  // endless loops keep only whether it is odd
    LoopType loopType_ = LoopType::Restart;
    bool realTime_ = false;
    bool started_ = false;
    bool active_ = false;
    bool busy_ = false;  // its OnStart or OnUpdate is running: its slot is not reused until it returns
    bool hasFrom_ = false;
    const void* target_ = nullptr;
    Transform* transform_ = nullptr;
    Vec3 from_{0}, to_{0};
    std::vector<Vec3> path_;
    std::function<float()> getFloat_;
    std::function<void(float)> setFloat_;
    std::function<Vec3()> getVector_;
    std::function<void(Vec3)> setVector_;
    std::function<void()> onStart_, onUpdate_, onComplete_;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

class TweenRunner {
public:
    TweenRunner() = default;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    Tween& MoveLocal(Transform& t, Vec3 to, float duration);
    Tween& MoveLocalX(Transform& t, float x, float duration);
    Tween& MoveLocalY(Transform& t, float y, float duration);
    Tween& Move(Transform& t, Vec3 worldTo, float duration);
    Tween& Scale(Transform& t, Vec3 to, float duration);
    Tween& Scale(Transform& t, float to, float duration) { return Scale(t, Vec3(to), duration); }
    Tween& Float(std::function<float()> get, std::function<void(float)> set, float to, float duration);
    Tween& Vector(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);
    // A Catmull-Rom curve from the current position through `points` (world or local positions).
    Tween& Path(Transform& t, std::vector<Vec3> points, float duration, bool local = false);
    // Calls `f` after `delay` seconds (scaled unless SetRealTime).
    Tween& DelayedCall(float delay, std::function<void()> f);

    // Stops every tween of `target` (and, for a transform, every tween moving it) where it is; `complete` jumps them to their end and runs their
    // complete callbacks instead. Returns how many were stopped.
    int Kill(const void* target, bool complete = false);
    int Kill(const Transform& t, bool complete = false) { return Kill(static_cast<const void*>(&t), complete); }
    bool Kill(TweenId id, bool complete = false);
    bool IsActive(TweenId id) const;
    void KillAll();
    int ActiveCount() const { return activeCount_; }

    // Advances every tween by this frame's scaled or real seconds.
    void Advance(float scaledDelta, float unscaledDelta);

private:
    Tween& Make(Tween::Kind kind, float duration, const void* target);
    Tween& MakeOnTransform(Tween::Kind kind, Transform& tr, Vec3 to, float duration);
    void Finish(Tween& t, bool runComplete);
    void RunOwnCallback(Tween& t, const std::function<void()>& callback);

    std::vector<std::unique_ptr<Tween>> slots_;
    std::vector<uint32_t> free_;
    uint32_t nextGeneration_ = 1;
    int activeCount_ = 0;
};

}  // namespace eng
