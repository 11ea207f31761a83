#pragma once
// The player's timed spawner. Up to three stands at the player's end of the lane; while a level is
// played it counts time and, each time the spawn interval has passed, makes a small group of blue
// "Stickman_x1.5" units on every active stand. The total per spawn and the interval come from the
// upgrade levels; the material property "_Fill" of FillMat shows the progress to the next spawn
// (0 just spawned, 1 about to). The stands, the spawner and the unit container share one frame:
// the stands' local positions are handed to the creator as container positions.
//
// An interval below MinSpaceTime (0 or less, or not a number) is a dev-log warning and
// MinSpaceTime is used, so the timer never spawns every frame nor shows a fill that is not a
// number. Stands beyond the counts dealt (more than three) make nothing.
// One per scene; it stores itself in Instance() when created and clears it when destroyed.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace eng {
class GameObject;
}

class PlayerBirth : public eng::Component {
public:
    static PlayerBirth* Instance() { return instance_; }

    // Where the spawner reads the upgrade levels' values: units per spawn and the interval in
    // seconds. Until the upgrades are in the game they read 1 unit every 3 seconds.
    struct UpgradeReaders {
        int32_t (*GetBirthCount)() = nullptr;
        float (*GetBirthSpaceTime)() = nullptr;
    };
    static void SetUpgradeReaders(UpgradeReaders readers);

    static constexpr float MinSpaceTime = 0.1f;
    static constexpr int MaxStandCounts = 3;

    std::vector<eng::GameObject*> BirthStand;  // the stands, in a fixed order
    float SpaceLength = 3.0f;                  // the width the active stands spread across
    eng::MaterialPtr FillMat;
    std::vector<int32_t> BirthCount;  // units per spawn for each stand
    float PassedTime = 0;
    float SpaceTime = 3.0f;

    // Restarts the timer with the current interval and rebuilds stands and counts.
    void InitBirthState();
    void Init();
    void SetBirthCreator(int birthStandCount, float spaceLength);
    void SetBirthGroupPosition(std::span<eng::GameObject* const> creators, float xSpace);
    void CreatePlayer(eng::Vec3 birthPosition, int count);
    void CheerUp();
    void Idle();
    // Restarts the timer only.
    void Stop();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    float Interval() const;
    void WriteFill();

    static PlayerBirth* instance_;
};
