/*
 * Holds the pursuers' cards and calls their handlers from a second vector.
 */
#include "game/ai/PursuerList.h"

#include <algorithm>

void PursuerList::Reserve(size_t capacity) {
    cards_.reserve(capacity);
    telling_.reserve(capacity);
}

bool PursuerList::Remove(const eng::GameObject* owner) {
    if (!owner) return false;
    auto it = std::find_if(cards_.begin(), cards_.end(), [owner](const FollowInfo& c) { return c.Target == owner; });
    if (it == cards_.end()) return false;
    cards_.erase(it);
    return true;
}

void PursuerList::NotifyAll(const FollowInfo& self) {
    telling_.clear();
    // The swap empties cards_ before the first handler runs, so a handler may add or remove cards
    // without disturbing the loop over telling_.
    telling_.swap(cards_);
    for (const FollowInfo& card : telling_)
        if (card.OnTargetDisappearCallBack) card.OnTargetDisappearCallBack(self);
    telling_.clear();
}
