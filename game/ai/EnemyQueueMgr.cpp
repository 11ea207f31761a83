/*
 * Keeps the enemies in one array where each registered enemy stores its own index in queueSlot_,
 * so a move or a removal reaches its entry without a search. Registering and moving only mark the
 * order stale, and a removal leaves a null entry. GetFirstReleaseEnemy sorts when the order is
 * stale, then scans on from firstFree_. Code that shifts entries has to rewrite the slots and
 * reset firstFree_, since both are plain indices.
 */
#include "game/ai/EnemyQueueMgr.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "game/ai/EnemyAi.h"
#include "game/core/GameReset.h"
#include "game/core/PlayControl.h"

EnemyQueueMgr* EnemyQueueMgr::instance_ = nullptr;

void EnemyQueueMgr::Awake() {
    GameReset::Register(&instance_, [] { instance_ = nullptr; });
    instance_ = this;
    entries_.reserve(256);
    view_.reserve(256);
}

void EnemyQueueMgr::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void EnemyQueueMgr::RegistEnemyAi(EnemyAi* ei) {
    if (!ei) return;
    const size_t slot = static_cast<size_t>(ei->queueSlot_);
    // A slot counts only if the entry there points back at this enemy, so an out-of-date index
    // cannot pass for a registration.
    if (ei->queueSlot_ >= 0 && slot < entries_.size() && entries_[slot].ai == ei) {
        eng::DevLog::Warn("ai", ei->GetGameObject().Name() + ": registered twice as an enemy; kept once");
        return;
    }
    ei->queueSlot_ = static_cast<int>(entries_.size());
    entries_.push_back({ei->Zpoistion(), ei});
    ExistCount(ExistCount() + 1);
    dirty_ = true;
}

// Succeeds at most once per registration, because it clears both the entry and the slot.
// RemoveEnemyAi relies on this to call DelEnemy once per enemy.
bool EnemyQueueMgr::Take(EnemyAi* ei) {
    if (!ei || ei->queueSlot_ < 0) return false;
    const size_t slot = static_cast<size_t>(ei->queueSlot_);
    if (slot >= entries_.size() || entries_[slot].ai != ei) return false;
    entries_[slot].ai = nullptr;
    ei->queueSlot_ = -1;
    // dirty_ stays as it is: a hole does not disturb the order of the others, and the loops over
    // entries_ skip null entries.
    ++holes_;
    ExistCount(ExistCount() - 1);
    return true;
}

void EnemyQueueMgr::RemoveEnemyAi(EnemyAi* ei) {
    if (Take(ei)) PlayControl::Current().DelEnemy();
}

void EnemyQueueMgr::ForgetEnemyAi(EnemyAi* ei) {
    Take(ei);
}

void EnemyQueueMgr::EnemyMoved(EnemyAi& ei) {
    if (ei.queueSlot_ < 0) return;
    const size_t slot = static_cast<size_t>(ei.queueSlot_);
    if (slot >= entries_.size() || entries_[slot].ai != &ei) return;
    entries_[slot].z = ei.Zpoistion();
    dirty_ = true;
}

void EnemyQueueMgr::EnemyReleased(EnemyAi& ei) {
    if (ei.queueSlot_ < 0) return;
    // With firstFree_ at 5, a release in slot 2 moves it back to 2, while one in slot 7 leaves it
    // at 5.
    firstFree_ = std::min(firstFree_, static_cast<size_t>(ei.queueSlot_));
}

void EnemyQueueMgr::Compact() {
    if (holes_ == 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.ai == nullptr; });
    holes_ = 0;
    // Erasing shifted the later entries down, so each slot is written again.
    for (size_t i = 0; i < entries_.size(); ++i) entries_[i].ai->queueSlot_ = static_cast<int>(i);
    firstFree_ = 0;
}

void EnemyQueueMgr::SortEnemyAi() {
    Compact();
    // A total order: numbers ascending, then anything that is not a number.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        // Without these two checks a NaN would compare as equivalent to every number, which breaks
        // the strict weak ordering std::sort requires.
        if (std::isnan(a.z)) return false;
        if (std::isnan(b.z)) return true;
        return a.z < b.z;
    });
    for (size_t i = 0; i < entries_.size(); ++i) entries_[i].ai->queueSlot_ = static_cast<int>(i);
    firstFree_ = 0;
    dirty_ = false;
}

EnemyAi* EnemyQueueMgr::GetFirstReleaseEnemy() {
    if (ExistCount() <= 0) return nullptr;
    if (dirty_) SortEnemyAi();
    for (size_t i = firstFree_; i < entries_.size(); ++i) {
        EnemyAi* e = entries_[i].ai;
        if (e && !e->IsFollowing()) {
            firstFree_ = i;
            return e;
        }
    }
    // Nobody is free, so further searches end at once until a release or a new sort moves
    // firstFree_ back.
    firstFree_ = entries_.size();
    return nullptr;
}

int32_t EnemyQueueMgr::GetAllEnemyBlood() const {
    int32_t sum = 0;
    for (const Entry& e : entries_)
        if (e.ai) sum += e.ai->CurrentBlood();
    return sum;
}

// The result is the shared view_, refilled on each call. A caller that loops over it while this
// may be called again needs the copy from GetExitsEnemy.
const std::vector<EnemyAi*>& EnemyQueueMgr::EnemyAis() {
    view_.clear();
    for (const Entry& e : entries_)
        if (e.ai) view_.push_back(e.ai);
    return view_;
}

std::vector<EnemyAi*> EnemyQueueMgr::GetExitsEnemy() {
    return EnemyAis();
}

void EnemyQueueMgr::ResetQueue() {
    StickmanQueueBase::ResetQueue();
    // The slots are cleared while the entries still name their enemies, so a later move or removal
    // by one of them does nothing.
    for (const Entry& e : entries_)
        if (e.ai) e.ai->queueSlot_ = -1;
    entries_.clear();
    holes_ = 0;
    firstFree_ = 0;
    dirty_ = false;
}
