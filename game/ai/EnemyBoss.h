#pragma once
// The boss of a boss level and its stand at the far end of the lane: it draws the boss's colour
// from its variants when the level is prepared (the stand takes the matching material), keeps the
// boss hidden on the stand until the first frame of play, then shows it, and it hides both when a
// normal or a chest level is prepared. The boss is never shown in another kind of level, whatever
// the state. Its blood grows with the saved level in bands of four: 25 from level 4, 30 from
// level 8 ... 105 from level 68 on; a saved level below 4 gives the first band's 25.
//
// The boss unit (BossInfo, carrying StickmanInfo and StickmanAiBoss) is a scene object of its own,
// never made by the creator and never parked: it is shown and hidden in place.
// One per scene; it stores itself in Instance() when created and clears it when destroyed.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace eng {
class GameObject;
class MeshRenderer;
}  // namespace eng
class StickmanInfo;

class EnemyBoss : public eng::Component {
public:
    // One colour the boss can wear.
    struct MatsInfo {
        eng::MaterialPtr StandMat;
        eng::MaterialPtr StickmanMat;
        std::string ColorString;
    };
    enum class BossState : int32_t { WaitingToStart = 0, Playing = 1, Died = 2 };

    // Blood by band of four levels: 25 + 5 x index.
    static constexpr std::array<int32_t, 17> BossBlood = {25, 30, 35, 40, 45, 50, 55, 60, 65,
                                                          70, 75, 80, 85, 90, 95, 100, 105};

    static EnemyBoss* Instance() { return instance_; }

    std::vector<MatsInfo> BossAndStandMatsInfo;
    eng::MeshRenderer* StandRender = nullptr;
    eng::GameObject* Stand = nullptr;
    StickmanInfo* BossInfo = nullptr;

    BossState EnemyBossState() const { return state_; }
    const std::string& EnemyColor() const { return enemyColor_; }
    // The boss's full blood for the saved level.
    int32_t EnemyBlood() const { return BloodForLevel(SavedLevel()); }
    // The band's entry for level `level`, clamped to the table.
    static int32_t BloodForLevel(int32_t level);
    static int32_t SavedLevel();

    // A boss level is prepared: a colour, the boss hidden on its stand, the stand shown.
    void Show();
    // A normal or chest level is prepared.
    void Hide();
    void Play();
    void SetRandomColor();

    void Awake() override;
    void OnDestroy() override;
    // The boss comes on in the first frame of play of a boss level: after the frame's updates, so
    // that the frame in which play begins is drawn with it.
    void LateUpdate() override;

private:
    BossState state_ = BossState::WaitingToStart;
    std::string enemyColor_;
    static EnemyBoss* instance_;
};
