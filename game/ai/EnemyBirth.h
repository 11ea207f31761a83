#pragma once
// The enemy side of a normal level. The level's groups each belong to one stand (EnemyCreator);
// every stand releases its next unit every MaxSpaceTime seconds, all in parallel, the first ones on
// the first frame of play. On top of that timer the spawner keeps the lane contested: whenever the
// player has more units on the lane than the enemies have blood, or the enemies have no blood left
// on the lane, it releases the unit that best meets the shortfall at once. The whole level wears
// one colour, drawn when the level is prepared (Red half the time, Yellow and Green a quarter each;
// never the player's Blue), and the stands take the matching "Stand_" material.
//
// It acts only while the game is Playing. A level with more groups than there are stands plays
// the first groups, one per stand, and counts only their enemies (a dev-log line says which were
// left out). One per scene; it stores itself in Instance() when created and clears it when
// destroyed.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "game/ai/EnemyBirthInfo.h"
#include "game/ai/LevelInfo.h"

class EnemyCreator;

class EnemyBirth : public eng::Component {
public:
    static EnemyBirth* Instance() { return instance_; }

    // Scene settings.
    std::vector<EnemyCreator*> EnemyCreators;  // the stands, in a fixed order
    std::vector<eng::MaterialPtr> StandMats;   // named "Stand_" + a colour text
    float SpaceLength = 2.5f;                  // between neighbouring stands across the lane

    std::vector<EnemyBirthInfo> BirthInfos;  // one schedule per group, in the level's order

    const std::string& EnemyColor() const { return enemyColor_; }
    // The definition being played; null before the first level.
    const ::LevelInfo* CurrentLevel() const { return currentLevel_; }
    // Enemies to defeat in the level being played.
    int32_t EnemyCount() const { return currentLevel_ ? currentLevel_->EnemyCount : 0; }
    // Prepares the spawner for normal level `levelId`.
    void LevelId(int32_t levelId);
    // Switches on the first `birthCount` stands (at most all of them) and lays them out.
    void BirthCount(int32_t birthCount);

    void Init(const ::LevelInfo& lif);
    void SetCreatorsPosition(int32_t birthCount, float xSpace);
    void SetBirthGroupPosition(std::span<EnemyCreator* const> creators, float zOffset, float xSpace);
    void SetRandomColor();
    void BirthEnemy(int32_t groupIndex, const GroupUnit& gunit);
    // Releases, from one stand, the next unit that best covers `need` blood.
    void BirthEnemyToDefeatPlayer(int32_t need);
    bool AllEnemyBirthed() const;
    void CheerUp();
    void Idle();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    static EnemyBirth* instance_;

    std::string enemyColor_;
    const ::LevelInfo* currentLevel_ = nullptr;  // &level_ once a level is set
    ::LevelInfo level_;                          // the level being played, cut to the stands there are
    int32_t levelId_ = 0;
};
