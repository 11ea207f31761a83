/*
 * Feeds enemies into a normal level. LevelId fetches a definition, Init copies it, trims it, lays
 * out the stands and builds one schedule per group, and Update then advances those schedules while
 * the game is playing. The timers and the reinforcement rule both release units through
 * BirthEnemy, which hands them to the stand with the schedule's index. The schedules point into
 * level_, so its groups must not be replaced or resized without rebuilding BirthInfos afterwards,
 * and EnemyCreators must be filled before Init, which measures the level against it.
 */
#include "game/ai/EnemyBirth.h"

#include <algorithm>
#include <limits>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/ai/EnemyAi.h"
#include "game/ai/EnemyCreator.h"
#include "game/ai/EnemyQueueMgr.h"
#include "game/ai/GameLevel.h"
#include "game/ai/PlayerQueueMgr.h"
#include "game/core/GameReset.h"
#include "game/core/PlayControl.h"
#include "game/stickman/StickmanColor.h"

EnemyBirth* EnemyBirth::instance_ = nullptr;

namespace {

// Adds up in 64 bits, so many large counts cannot overflow before Init caps the total to the int32
// field.
int64_t Held(const LevelInfo& level) {
    int64_t held = 0;
    for (const EnemyGroup& g : level.EnemyGroups)
        for (const GroupUnit& u : g.StickmanGroups) held += u.Count;
    return held;
}

}  // namespace

void EnemyBirth::Awake() {
    GameReset::Register(&instance_, [] { instance_ = nullptr; });
    instance_ = this;
}

// The comparison keeps a spawner that is destroyed late from clearing the entry of a newer one
// that has already taken its place.
void EnemyBirth::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void EnemyBirth::LevelId(int32_t levelId) {
    levelId_ = levelId;
    Init(GameLevel::Instance().GetLevelInfoByIndex(levelId));
}

void EnemyBirth::Init(const ::LevelInfo& lif) {
    SetRandomColor();
    // The spawner keeps its own copy: its schedules point into it for the whole level.
    level_ = lif;
    currentLevel_ = &level_;
    const size_t stands = EnemyCreators.size();
    if (level_.EnemyGroups.size() > stands) {
        // A group without a stand of its own would never be released, and the level could never
        // be won: play the groups that have a stand, and count only their enemies.
        std::string line = "level " + std::to_string(levelId_) + ": " +
                           std::to_string(level_.EnemyGroups.size()) + " groups for " +
                           std::to_string(stands) + " stands; the groups from " + std::to_string(stands) +
                           " on are left out";
        level_.EnemyGroups.resize(stands);
        if (Held(level_) == 0) {
            level_ = GameLevel::BuiltInLevel();
            // The built-in level is cut to the stands as well; with no stands at all it ends up
            // without groups.
            level_.EnemyGroups.resize(std::min(level_.EnemyGroups.size(), stands));
            line += ", and as the rest hold no enemy the built-in level plays";
        }
        // The record still carries the totals of the uncut level, and both are read later:
        // GroupCount switches the stands on just below, EnemyCount is the number to defeat.
        level_.GroupCount = static_cast<int32_t>(level_.EnemyGroups.size());
        level_.EnemyCount =
            static_cast<int32_t>(std::min<int64_t>(Held(level_), std::numeric_limits<int32_t>::max()));
        eng::DevLog::Warn("levels", line + " (" + std::to_string(level_.EnemyCount) + " enemies to defeat)");
    }
    BirthCount(currentLevel_->GroupCount);
    // The old schedules point at groups that the assignment to level_ has already replaced, so
    // none of them may survive into the new level.
    BirthInfos.clear();
    for (size_t i = 0; i < currentLevel_->EnemyGroups.size(); ++i) {
        EnemyBirthInfo info;
        info.StandIndex = static_cast<int32_t>(i);
        info.CurrentIndex = 0;
        info.EnemyGroup = &currentLevel_->EnemyGroups[i];
        // A full timer: every stand releases its first unit on the first frame of play.
        info.PassedTimes = currentLevel_->MaxSpaceTime;
        info.SpaceTime = currentLevel_->MaxSpaceTime;
        BirthInfos.push_back(info);
    }
}

// Stands from the clamped count onwards are switched off, so a level with fewer groups than the
// last one leaves no spare stand showing.
void EnemyBirth::BirthCount(int32_t birthCount) {
    const int32_t count = std::clamp(birthCount, 0, static_cast<int32_t>(EnemyCreators.size()));
    for (size_t i = 0; i < EnemyCreators.size(); ++i)
        if (EnemyCreators[i]) EnemyCreators[i]->Enable(static_cast<int32_t>(i) < count);
    SetCreatorsPosition(count, SpaceLength);
}

void EnemyBirth::SetCreatorsPosition(int32_t birthCount, float xSpace) {
    const std::span<EnemyCreator* const> all(EnemyCreators);
    const size_t count = std::min(static_cast<size_t>(std::max(birthCount, 0)), all.size());
    if (count < 4) {
        SetBirthGroupPosition(all.first(count), 0, xSpace);
        return;
    }
    SetBirthGroupPosition(all.first(3), -2.5f, xSpace);
    SetBirthGroupPosition(all.subspan(3, count - 3), 2.5f, xSpace);
}

void EnemyBirth::SetBirthGroupPosition(std::span<EnemyCreator* const> creators, float zOffset, float xSpace) {
    const eng::Vec3 base = GetTransform().LocalPosition() + eng::Vec3(0, 0, zOffset);
    const size_t c = creators.size();
    auto place = [&](size_t i, float x) {
        if (i < c && creators[i]) creators[i]->BirthPosition(base + eng::Vec3(x, 0, 0));
    };
    if (c % 2 == 1) {
        // The middle stand first, then one to the right and one to the left, outwards.
        place(0, 0);
        for (size_t k = 1; 2 * k - 1 < c; ++k) {
            place(2 * k - 1, static_cast<float>(k) * xSpace);
            place(2 * k, -static_cast<float>(k) * xSpace);
        }
    } else {
        // An even row has no middle stand, hence the half step: four stands at a spacing of 2.5 go
        // to x 1.25, -1.25, 3.75 and -3.75.
        for (size_t k = 0; 2 * k < c; ++k) {
            place(2 * k, (static_cast<float>(k) + 0.5f) * xSpace);
            place(2 * k + 1, -(static_cast<float>(k) + 0.5f) * xSpace);
        }
    }
}

void EnemyBirth::SetRandomColor() {
    const float r = GetScene().GetRandom().Range(0.0f, 4.0f);
    // The draw has four equal parts but only three tests; above 3 this starting value stays, which
    // gives Red its second quarter.
    std::string_view color = StickmanColor::Red();
    if (r <= 1)
        color = StickmanColor::Red();
    else if (r <= 2)
        color = StickmanColor::Yellow();
    else if (r <= 3)
        color = StickmanColor::Green();
    enemyColor_ = color;

    const std::string name = "Stand_" + enemyColor_;
    eng::MaterialPtr mat;
    for (const eng::MaterialPtr& m : StandMats)
        if (m && m->Name() == name) {
            mat = m;
            break;
        }
    for (EnemyCreator* creator : EnemyCreators)
        if (creator) creator->SetStandMat(mat);
}

void EnemyBirth::BirthEnemy(int32_t groupIndex, const GroupUnit& gunit) {
    if (groupIndex < 0 || static_cast<size_t>(groupIndex) >= EnemyCreators.size() ||
        !EnemyCreators[groupIndex])
        return;
    EnemyCreators[static_cast<size_t>(groupIndex)]->CreateEnemy(gunit, enemyColor_);
}

void EnemyBirth::BirthEnemyToDefeatPlayer(int32_t need) {
    if (AllEnemyBirthed()) return;
    // The first group that covers the need wins over smaller ones; among groups on the same side of
    // the need the one nearer to it wins. The kept difference is signed, so once a group short of
    // the need is kept only a later one that covers it can take its place.
    int32_t side = -1;
    int64_t kept = std::numeric_limits<int32_t>::max();
    int chosen = -1;
    for (size_t i = 0; i < BirthInfos.size(); ++i) {
        const int32_t g = BirthInfos[i].NextGroupCount();
        // A completed schedule reports 0 and is passed over here, so the chosen one still has a
        // unit left, as BirthNow requires.
        if (g <= 0) continue;
        const int64_t diff = static_cast<int64_t>(g) - need;
        // With a need of 5 and next units worth 3, 8 and 6 blood, the 3 is kept first, the 8
        // replaces it because it covers the need, and the 6 replaces that with a difference of 1
        // against 3.
        if ((side == -1 && g >= need) || (diff < 0 ? -diff : diff) < kept) {
            side = g < need ? -1 : 1;
            chosen = static_cast<int>(i);
            kept = diff;
        }
    }
    if (chosen >= 0)
        BirthInfos[static_cast<size_t>(chosen)].BirthNow(
            [this](int32_t stand, const GroupUnit& unit) { BirthEnemy(stand, unit); });
}

// Also true while there are no schedules, so a reinforcement asked for before a level is prepared
// ends at once.
bool EnemyBirth::AllEnemyBirthed() const {
    for (const EnemyBirthInfo& info : BirthInfos)
        if (!info.BirthCompleted()) return false;
    return true;
}

void EnemyBirth::CheerUp() {
    // Reaches the enemies registered at the moment of the call; a unit released afterwards is not
    // told here.
    if (EnemyQueueMgr* queue = EnemyQueueMgr::Instance())
        for (EnemyAi* enemy : queue->EnemyAis()) enemy->CheerUp();
}

void EnemyBirth::Idle() {
    if (EnemyQueueMgr* queue = EnemyQueueMgr::Instance())
        for (EnemyAi* enemy : queue->EnemyAis()) enemy->Idle();
}

void EnemyBirth::Update() {
    if (!PlayControl::IsPlaying()) return;
    const float dt = GetScene().GetTime().deltaTime;
    auto birth = [this](int32_t stand, const GroupUnit& unit) { BirthEnemy(stand, unit); };
    for (EnemyBirthInfo& info : BirthInfos) info.ListenBirth(dt, birth);

    EnemyQueueMgr* enemies = EnemyQueueMgr::Instance();
    PlayerQueueMgr* players = PlayerQueueMgr::Instance();
    if (!enemies || !players) return;
    // Units released above are already registered and counted here.
    const int32_t blood = enemies->GetAllEnemyBlood();
    // With 12 player units against 9 blood the need is 3. At most one reinforcement leaves per
    // frame and both sides are counted again on the next, so a wide gap closes over several
    // frames. The second branch is reached only when the player has no units on the lane either,
    // and asks for a single blood so that the lane does not stay empty.
    const int32_t n = players->ExistCount();
    if (n > blood)
        BirthEnemyToDefeatPlayer(n - blood);
    else if (blood == 0)
        BirthEnemyToDefeatPlayer(1);
}
