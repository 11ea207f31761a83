/*
 * Moves transform values, floats, vectors and path positions from a start to an end over time, and
 * runs delayed calls. The factory methods take a slot through Make; Advance then spends the delay,
 * captures the start, turns elapsed time into an eased fraction and has Apply write the value.
 * Finish ends a tween, whether it ran out or was killed, and gives its slot back for reuse. A
 * fresh generation number per tween tells a stale id from the slot's present holder.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace eng {
namespace {

// At t = 0 this gives p1 and at t = 1 it gives p2; p0 and p3 only set the slopes there.
Vec3 CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

// Every segment gets an equal share of u whatever its length. With 4 points there are 3 segments:
// u = 0.5 gives f = 1.5, halfway along the one from pts[1] to pts[2].
Vec3 PathPoint(const std::vector<Vec3>& pts, float u) {
    // pts[0] is where the tween started; the curve passes through every point.
    const int segments = static_cast<int>(pts.size()) - 1;
    if (segments <= 0) return pts.empty() ? Vec3(0) : pts[0];
    const float f = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(segments);
    // At u = 1, f equals the segment count; the cap keeps the last segment with t = 1, so pts[i +
    // 1] stays in range.
    const int i = std::min(static_cast<int>(f), segments - 1);
    const float t = f - static_cast<float>(i);
    const Vec3& p1 = pts[i];
    const Vec3& p2 = pts[i + 1];
    // An end of the path has no outer neighbour, so one is mirrored through the end point. With
    // just two points the curve becomes a straight line.
    const Vec3 p0 = i > 0 ? pts[i - 1] : p1 + (p1 - p2);
    const Vec3 p3 = i + 2 <= segments ? pts[i + 2] : p2 + (p2 - p1);
    return CatmullRom(p0, p1, p2, p3, t);
}

}  // namespace

// Runs at the first step, not when the tween is made, so a delayed tween starts from the value
// found after its delay. It must run once: a second call would put another start point into path_.
void Tween::Capture() {
    switch (kind_) {
        case Kind::LocalMove:
        case Kind::LocalMoveX:
        case Kind::LocalMoveY:
            if (!hasFrom_) from_ = transform_->LocalPosition();
            break;
        case Kind::WorldMove:
            if (!hasFrom_) from_ = transform_->Position();
            break;
        case Kind::Scale:
            if (!hasFrom_) from_ = transform_->LocalScale();
            break;
        case Kind::Float:
            if (!hasFrom_) from_ = Vec3(getFloat_ ? getFloat_() : 0.0f, 0, 0);
            break;
        case Kind::Vector:
            if (!hasFrom_) from_ = getVector_ ? getVector_() : Vec3(0);
            break;
        case Kind::Path:
        case Kind::LocalPath:
            // The path starts where the object stands when the tween starts.
            path_.insert(path_.begin(), kind_ == Kind::Path ? transform_->Position() : transform_->LocalPosition());
            break;
        case Kind::Call:
            break;
    }
}

// An e outside 0 to 1 carries the straight-line kinds past their ends, while PathPoint clamps it.
void Tween::Apply(float e) {
    const Vec3 v = from_ + (to_ - from_) * e;
    switch (kind_) {
        case Kind::LocalMove: transform_->SetLocalPosition(v); break;
        case Kind::LocalMoveX: {
            // Only x is replaced in the position as it is now, so a tween of y can run on the same
            // transform.
            Vec3 p = transform_->LocalPosition();
            p.x = from_.x + (to_.x - from_.x) * e;
            transform_->SetLocalPosition(p);
            break;
        }
        case Kind::LocalMoveY: {
            Vec3 p = transform_->LocalPosition();
            p.y = from_.y + (to_.y - from_.y) * e;
            transform_->SetLocalPosition(p);
            break;
        }
        case Kind::WorldMove: transform_->SetPosition(v); break;
        case Kind::Scale: transform_->SetLocalScale(v); break;
        case Kind::Float:
            if (setFloat_) setFloat_(v.x);
            break;
        case Kind::Vector:
            if (setVector_) setVector_(v);
            break;
        case Kind::Path: transform_->SetPosition(PathPoint(path_, e)); break;
        case Kind::LocalPath: transform_->SetLocalPosition(PathPoint(path_, e)); break;
        case Kind::Call: break;
    }
}

// Each tween has its own allocation, so the returned reference survives growth of slots_, but it
// stands for this tween only until the slot is reused.
Tween& TweenRunner::Make(Tween::Kind kind, float duration, const void* target) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
        *slots_[slot] = Tween{};
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back(std::make_unique<Tween>());
    }
    Tween& t = *slots_[slot];
    t.kind_ = kind;
    t.duration_ = std::max(0.0f, duration);
    t.target_ = target;
    t.slot_ = slot;
    t.generation_ = nextGeneration_++;
    t.active_ = true;
    ++activeCount_;
    return t;
}

Tween& TweenRunner::MakeOnTransform(Tween::Kind kind, Transform& tr, Vec3 to, float duration) {
    Tween& t = Make(kind, duration, &tr);
    t.transform_ = &tr;
    t.to_ = to;
    return t;
}

Tween& TweenRunner::MoveLocal(Transform& tr, Vec3 to, float duration) {
    return MakeOnTransform(Tween::Kind::LocalMove, tr, to, duration);
}
Tween& TweenRunner::MoveLocalX(Transform& tr, float x, float duration) {
    return MakeOnTransform(Tween::Kind::LocalMoveX, tr, Vec3(x, 0, 0), duration);
}
Tween& TweenRunner::MoveLocalY(Transform& tr, float y, float duration) {
    return MakeOnTransform(Tween::Kind::LocalMoveY, tr, Vec3(0, y, 0), duration);
}
Tween& TweenRunner::Move(Transform& tr, Vec3 worldTo, float duration) {
    return MakeOnTransform(Tween::Kind::WorldMove, tr, worldTo, duration);
}
Tween& TweenRunner::Scale(Transform& tr, Vec3 to, float duration) {
    return MakeOnTransform(Tween::Kind::Scale, tr, to, duration);
}

// The value travels in the x of from_ and to_. An empty getter starts it at 0; an empty setter
// writes nothing.
Tween& TweenRunner::Float(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    Tween& t = Make(Tween::Kind::Float, duration, nullptr);
    t.getFloat_ = std::move(get);
    t.setFloat_ = std::move(set);
    t.to_ = Vec3(to, 0, 0);
    return t;
}

Tween& TweenRunner::Vector(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration) {
    Tween& t = Make(Tween::Kind::Vector, duration, nullptr);
    t.getVector_ = std::move(get);
    t.setVector_ = std::move(set);
    t.to_ = to;
    return t;
}

Tween& TweenRunner::Path(Transform& tr, std::vector<Vec3> points, float duration, bool local) {
    Tween& t = Make(local ? Tween::Kind::LocalPath : Tween::Kind::Path, duration, &tr);
    t.transform_ = &tr;
    t.path_ = std::move(points);
    return t;
}

// The wait is the delay itself and f is the complete callback, so a kill without completion drops
// it.
Tween& TweenRunner::DelayedCall(float delay, std::function<void()> f) {
    Tween& t = Make(Tween::Kind::Call, 0.0f, nullptr);
    t.delay_ = delay;
    t.onComplete_ = std::move(f);
    return t;
}

void TweenRunner::Finish(Tween& t, bool runComplete) {
    if (!t.active_) return;
    // Cleared before the callback runs, so a kill from inside it finds the tween already ended and
    // the slot is freed once.
    t.active_ = false;
    --activeCount_;
    std::function<void()> complete = runComplete ? std::move(t.onComplete_) : nullptr;
    // Free the slot before the complete callback (it is held here) so a tween it starts may take it;
    // a tween finished from its own OnStart/OnUpdate frees its slot when that callback returns.
    if (!t.busy_) free_.push_back(t.slot_);
    if (complete) complete();
}

int TweenRunner::Kill(const void* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    for (size_t i = 0; i < slots_.size(); ++i) {
        Tween& t = *slots_[i];
        // A transform's tweens go with it even when they were given another target.
        if (!t.active_ || (t.target_ != target && t.transform_ != target)) continue;
        if (complete) {
            // A tween killed before its first step has no start value yet, and Apply needs one.
            // Its onStart_ is not run.
            if (!t.started_) {
                t.started_ = true;
                t.Capture();
            }
            t.Apply(t.EndValue());
        }
        Finish(t, complete);
        ++n;
    }
    return n;
}

bool TweenRunner::Kill(TweenId id, bool complete) {
    if (!IsActive(id)) return false;
    Tween& t = *slots_[id.slot];
    if (complete) {
        if (!t.started_) {
            t.started_ = true;
            t.Capture();
        }
        t.Apply(t.EndValue());
    }
    Finish(t, complete);
    return true;
}

bool TweenRunner::IsActive(TweenId id) const {
    return id.slot < slots_.size() && slots_[id.slot]->active_ && slots_[id.slot]->generation_ == id.generation;
}

void TweenRunner::KillAll() {
    // Finish runs no callback here, so slots_ cannot grow under the loop.
    for (auto& t : slots_)
        if (t->active_) Finish(*t, false);
}

void TweenRunner::RunOwnCallback(Tween& t, const std::function<void()>& callback) {
    // The callback may kill its own tween; its slot (and so the callback and its captures) must
    // stay put until the callback returns.
    t.busy_ = true;
    callback();
    t.busy_ = false;
    // A kill during the callback left the slot off the free list, so it goes back here.
    if (!t.active_) free_.push_back(t.slot_);
}

void TweenRunner::Advance(float scaledDelta, float unscaledDelta) {
    // Tweens made by a callback during this pass wait for the next one, whichever slot they took.
    const uint32_t passGeneration = nextGeneration_;
    const size_t count = slots_.size();
    for (size_t i = 0; i < count; ++i) {
        Tween& t = *slots_[i];
        if (!t.active_ || t.generation_ >= passGeneration) continue;
        float dt = t.realTime_ ? unscaledDelta : scaledDelta;
        // With a delay of 0.5, 0.48 already waited and a step of 0.05, the wait reaches 0.53 and
        // the tween starts with the 0.03 left over.
        if (t.delayElapsed_ < t.delay_) {
            t.delayElapsed_ += dt;
            if (t.delayElapsed_ < t.delay_) continue;
            dt = t.delayElapsed_ - t.delay_;  // the part of this frame left after the delay
        }
        if (!t.started_) {
            t.started_ = true;
            t.Capture();
            if (t.onStart_) RunOwnCallback(t, t.onStart_);
            if (!t.active_) continue;
        }
        t.elapsed_ += dt;
        const bool yoyo = t.loopType_ == LoopType::Yoyo;
        bool done = false;
        if (t.elapsed_ >= t.duration_) {
            // The remainder below needs a non-zero duration, so here each step counts as one run.
            if (t.duration_ <= 0) {
                ++t.loopsDone_;
                done = t.loops_ >= 0 && t.loopsDone_ >= t.loops_;
                t.elapsed_ = 0;  // an endless zero-length loop runs once per frame
            } else {
                // Whole runs this frame held, by remainder: a very long real-time frame may hold
                // billions, too many to subtract one by one (and past 2^24 the subtraction stops
                // changing the float).
                const double elapsed = t.elapsed_, duration = t.duration_;
                // A duration of 0.5 and 1.2 elapsed leave a rest of 0.2 and 2 whole runs; rounding
                // removes the division's error.
                const double rest = std::fmod(elapsed, duration);
                const double runs = std::round((elapsed - rest) / duration);
                // Compared as doubles because runs may not fit an int; the cast below is reached
                // only when it is less than the loops left.
                if (t.loops_ >= 0 && static_cast<double>(t.loopsDone_) + runs >= static_cast<double>(t.loops_)) {
                    t.loopsDone_ = t.loops_;
                    done = true;
                } else {
                    t.elapsed_ = static_cast<float>(rest);
                    // An endless tween needs only the parity of its runs, for yoyo: 1 done plus 3
                    // more gives 0, a forward run.
                    t.loopsDone_ = t.loops_ >= 0 ? t.loopsDone_ + static_cast<int>(runs)
                                                 : (t.loopsDone_ + static_cast<int>(std::fmod(runs, 2.0))) % 2;
                }
            }
            if (t.loops_ < 0) t.loopsDone_ %= 2;
        }
        float e;
        // The last value is set without easing, so it is exact. A yoyo of 2 loops has (2 - 1) % 2
        // == 1 and ends at 0.
        if (done) {
            // A yoyo whose last run went backwards ends where it started.
            e = yoyo && (t.loopsDone_ - 1) % 2 == 1 ? 0.0f : 1.0f;
        } else {
            const float frac = t.duration_ > 0 ? t.elapsed_ / t.duration_ : 1.0f;
            // A backward run mirrors the fraction before easing, so it retraces the forward curve:
            // a quarter of the way back uses the ease at 0.75.
            e = yoyo && t.loopsDone_ % 2 == 1 ? EaseValue(t.ease_, 1.0f - frac) : EaseValue(t.ease_, frac);
        }
        t.Apply(e);
        if (t.onUpdate_) RunOwnCallback(t, t.onUpdate_);
        if (!t.active_) continue;
        if (done) Finish(t, true);
    }
}

}  // namespace eng
