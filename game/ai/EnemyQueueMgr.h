#pragma once
// The registry of enemies in play (ordinary enemies and every opponent derived from them). It keeps
// them ordered along the lane by Zpoistion, hands out the free enemy nearest the player's end, sums
// their blood for the waves and tells the play controller each time an enemy is removed.
//
// Order: the list is sorted (Zpoistion ascending; an unplaced enemy last, a position that is not a
// number after every number) only when a search needs it and something changed since the last sort
// (an enemy moved, came or left), so the many searching players of one physics step share one sort.
// The search keeps where the first free enemy can be: every enemy before it is paired. A pairing
// can only move that point on; an enemy released by its pursuer moves it back. The answers are
// those of sorting for every request.
//
// Removal leaves a hole that the next sort closes; nothing is allocated once the list has grown.
// One per scene; it stores itself in Instance() when created and clears it when destroyed.

#include <cstdint>
#include <vector>

#include "game/stickman/StickmanQueueBase.h"

class EnemyAi;

class EnemyQueueMgr : public StickmanQueueBase {
public:
    static EnemyQueueMgr* Instance() { return instance_; }

    // The enemies in play, in the current order.
    const std::vector<EnemyAi*>& EnemyAis();

    void RegistEnemyAi(EnemyAi* ei);
    // Removes `ei` and counts one enemy removed with the play controller; an enemy not registered
    // changes nothing and counts nothing.
    void RemoveEnemyAi(EnemyAi* ei);
    // Takes `ei` off the list without counting it removed (it left only with a parent object).
    void ForgetEnemyAi(EnemyAi* ei);
    void SortEnemyAi();
    // The free enemy (IsFollowing false) with the smallest Zpoistion; nullptr when there is none.
    EnemyAi* GetFirstReleaseEnemy();
    int32_t GetAllEnemyBlood() const;
    // A copy in the current order.
    std::vector<EnemyAi*> GetExitsEnemy();
    void ResetQueue() override;

    // What the enemies tell it.
    void EnemyMoved(EnemyAi& ei);
    void EnemyReleased(EnemyAi& ei);

    void Awake() override;
    void OnDestroy() override;

private:
    struct Entry {
        float z = 0;            // the enemy's Zpoistion, kept here so sorting reads no enemy
        EnemyAi* ai = nullptr;  // null: a hole left by a removal
    };
    bool Take(EnemyAi* ei);
    void Compact();

    std::vector<Entry> entries_;
    std::vector<EnemyAi*> view_;  // EnemyAis() as handed out
    int holes_ = 0;
    size_t firstFree_ = 0;  // every entry before it is paired
    bool dirty_ = false;
    static EnemyQueueMgr* instance_;
};
