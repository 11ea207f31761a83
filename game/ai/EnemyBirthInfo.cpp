/*
 * Reads what a schedule still has to release; NextGroupCount leans on BirthCompleted for the null
 * and range checks before it looks a unit up.
 */
#include "game/ai/EnemyBirthInfo.h"

#include "game/stickman/StickmanHelper.h"

bool EnemyBirthInfo::BirthCompleted() const {
    return !EnemyGroup || CurrentIndex >= static_cast<int32_t>(EnemyGroup->StickmanGroups.size());
}

int32_t EnemyBirthInfo::NextGroupCount() const {
    if (BirthCompleted()) return 0;
    const GroupUnit& unit = EnemyGroup->StickmanGroups[static_cast<size_t>(CurrentIndex)];
    return unit.Count * StickmanHelper::Instance().GetStickmanBlood(unit.StickmanPrefabType);
}
