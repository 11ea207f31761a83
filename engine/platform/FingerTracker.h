#pragma once
// The fingers a platform counts as down, each with the pointer id it was given when it went down.
// A finger keeps that id until its Up or Cancel, whatever happens to the multi-touch wish in
// between, so every press it started ends under the same id. Without multi-touch only one finger
// counts at a time and it is pointer 0; with it, up to ten, each under its own touch id when that
// is free (else the lowest free id). Shared by the SDL and headless platforms so both follow one
// rule.

#include <array>
#include <cstdint>

namespace eng {

class FingerTracker {
public:
    static constexpr int kMaxFingers = 10;

    // A finger going down: the pointer id it is given, or -1 when it does not count (already down,
    // another finger is down without multi-touch, or all ten are down).
    int Down(int64_t finger, bool multiTouch);
    // The id a finger that is down was given, or -1 for a finger that does not count.
    int Find(int64_t finger) const;
    // A finger going up (or cancelled): the id it was given, or -1; the finger is let go.
    int Up(int64_t finger);
    int Count() const { return count_; }

private:
    bool IdInUse(int id) const;
    struct Held {
        int64_t finger;
        int id;
    };
    std::array<Held, kMaxFingers> held_{};
    int count_ = 0;
};

}  // namespace eng
