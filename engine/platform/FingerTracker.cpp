/*
 * Holds the fingers that are down in the first count_ slots of a fixed array, in no particular
 * order. Down refuses or adds one, Find looks up its id, and Up frees the slot.
 */
#include "engine/platform/FingerTracker.h"

#include <cstddef>
#include <limits>

namespace eng {

int FingerTracker::Down(int64_t finger, bool multiTouch) {
    if (Find(finger) >= 0) return -1;
    if (count_ >= (multiTouch ? kMaxFingers : 1)) return -1;
    int id = 0;
    if (multiTouch) {
        // The touch's own id where it can be one; a finger held from before keeps its id, so two
        // fingers never share one.
        const bool fits = finger >= 0 && finger <= std::numeric_limits<int>::max();
        id = fits ? static_cast<int>(finger) : 0;
        // A finger taken without multi-touch holds id 0 whatever its own number, so a later touch
        // numbered 0 gets 1. At most nine others are held here, so the search ends by 9.
        if (!fits || IdInUse(id)) {
            id = 0;
            while (IdInUse(id)) ++id;
        }
    }
    held_[static_cast<std::size_t>(count_++)] = Held{finger, id};
    return id;
}

int FingerTracker::Find(int64_t finger) const {
    for (int i = 0; i < count_; ++i)
        if (held_[static_cast<std::size_t>(i)].finger == finger) return held_[static_cast<std::size_t>(i)].id;
    return -1;
}

int FingerTracker::Up(int64_t finger) {
    for (int i = 0; i < count_; ++i) {
        if (held_[static_cast<std::size_t>(i)].finger != finger) continue;
        const int id = held_[static_cast<std::size_t>(i)].id;
        // The last entry fills the gap, which keeps the used slots together.
        held_[static_cast<std::size_t>(i)] = held_[static_cast<std::size_t>(--count_)];
        return id;
    }
    return -1;
}

bool FingerTracker::IdInUse(int id) const {
    for (int i = 0; i < count_; ++i)
        if (held_[static_cast<std::size_t>(i)].id == id) return true;
    return false;
}

}  // namespace eng
