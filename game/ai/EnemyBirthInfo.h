#pragma once
// The release schedule of one enemy group: which stand releases it, how far its timer has run and
// which of its units comes next. The timer counts towards SpaceTime and releases one unit when it
// gets there; an early release (reinforcement) takes one interval off the timer, so that stand's
// next timed release comes that much later.

#include <cstdint>

#include "game/ai/LevelInfo.h"

class EnemyBirthInfo {
public:
    int32_t StandIndex = 0;    // the group's index in the level, and its stand's
    float PassedTimes = 0;     // seconds towards the next release; negative after an early one
    int32_t CurrentIndex = 0;  // the next unit to release
    float SpaceTime = 0;       // seconds between releases
    const ::EnemyGroup* EnemyGroup = nullptr;  // owned by the level record being played

    // Every unit has been released (a group without units is finished at once).
    bool BirthCompleted() const;
    // The blood the next release would add: its Count times its size's blood; 0 when completed.
    int32_t NextGroupCount() const;

    // One frame of `deltaTime` seconds: releases the next unit through birthAct(StandIndex, unit)
    // once the interval is full, at most one per frame, and drops the overshoot.
    template <class BirthAct>
    void ListenBirth(float deltaTime, BirthAct&& birthAct) {
        if (BirthCompleted()) return;
        PassedTimes += deltaTime;
        if (PassedTimes < SpaceTime) return;
        PassedTimes = 0;
        birthAct(StandIndex, EnemyGroup->StickmanGroups[static_cast<size_t>(CurrentIndex)]);
        CurrentIndex += 1;
    }
    // Releases the next unit now; the caller makes sure the schedule is not completed.
    template <class BirthAct>
    void BirthNow(BirthAct&& birthAct) {
        birthAct(StandIndex, EnemyGroup->StickmanGroups[static_cast<size_t>(CurrentIndex)]);
        CurrentIndex += 1;
        PassedTimes -= SpaceTime;
    }
};
