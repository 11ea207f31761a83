#pragma once
// The counted pursuers of an opponent that many player units may chase at once (the boss, a big
// direct attacker): each pursuer's card, kept by its owner in the order it arrived. A pursuer is
// taken off by its own object, so only one that was counted counts down, and a pooled unit's card
// from an earlier life is never called for its next one. When the opponent leaves play every
// counted pursuer is told once, with the list emptied first, so a pursuer that looks for a new
// target at once finds the list as it should be.
//
// Room for `capacity` pursuers is kept from the start, so counting them allocates nothing in play.

#include <cstddef>
#include <vector>

#include "game/ai/FollowInfo.h"

class PursuerList {
public:
    void Reserve(size_t capacity);
    void Clear() { cards_.clear(); }
    size_t Count() const { return cards_.size(); }
    void Add(const FollowInfo& card) { cards_.push_back(card); }
    // Takes off the pursuer whose unit is `owner`; false when it was not counted.
    bool Remove(const eng::GameObject* owner);
    // The pursuer that came first, or nullptr.
    eng::GameObject* First() const { return cards_.empty() ? nullptr : cards_.front().Target; }
    // Calls every counted pursuer's handler with `self` and leaves the list empty.
    void NotifyAll(const FollowInfo& self);

private:
    std::vector<FollowInfo> cards_;
    std::vector<FollowInfo> telling_;  // the list being told, so handlers may count again
};
