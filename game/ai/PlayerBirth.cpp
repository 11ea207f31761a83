/*
 * Spawns player units on a timer. InitBirthState resets the clock, reads the interval and, through
 * Init, switches on and places the stands and deals the units over them; Update then adds frame
 * time and calls CreatePlayer per active stand once the interval is exceeded. BirthStand and
 * BirthCount are matched by index. Upgrade values are read only in InitBirthState and Init, so a
 * changed upgrade has no effect until one of them runs again.
 */
#include "game/ai/PlayerBirth.h"

#include <algorithm>
#include <string>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/ai/PlayerAi.h"
#include "game/ai/PlayerQueueMgr.h"
#include "game/core/GameReset.h"
#include "game/core/PlayControl.h"
#include "game/stickman/StickManPrefabType.h"
#include "game/stickman/StickmanColor.h"
#include "game/stickman/StickmanCreator.h"

PlayerBirth* PlayerBirth::instance_ = nullptr;

namespace {

int32_t DefaultBirthCount() {
    return 1;
}
float DefaultBirthSpaceTime() {
    return 3.0f;
}

PlayerBirth::UpgradeReaders g_readers{DefaultBirthCount, DefaultBirthSpaceTime};

}  // namespace

void PlayerBirth::SetUpgradeReaders(UpgradeReaders readers) {
    // The reset hook puts the default readers back. A null reader is replaced by its default
    // below, so g_readers can be called without a null check.
    GameReset::Register(&g_readers, [] { g_readers = {DefaultBirthCount, DefaultBirthSpaceTime}; });
    g_readers.GetBirthCount = readers.GetBirthCount ? readers.GetBirthCount : DefaultBirthCount;
    g_readers.GetBirthSpaceTime =
        readers.GetBirthSpaceTime ? readers.GetBirthSpaceTime : DefaultBirthSpaceTime;
}

void PlayerBirth::Awake() {
    GameReset::Register(&instance_, [] { instance_ = nullptr; });
    instance_ = this;
}

void PlayerBirth::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void PlayerBirth::InitBirthState() {
    PassedTime = 0;
    float spaceTime = g_readers.GetBirthSpaceTime();
    // The negated >= also catches NaN, for which a plain < would be false.
    if (!(spaceTime >= MinSpaceTime)) {
        eng::DevLog::Warn("birth", "PlayerBirth: spawn interval " + std::to_string(spaceTime) +
                                       " s is below " + std::to_string(MinSpaceTime) + " s; " +
                                       std::to_string(MinSpaceTime) + " s is used");
        spaceTime = MinSpaceTime;
    }
    SpaceTime = spaceTime;
    WriteFill();
    Init();
}

void PlayerBirth::Init() {
    BirthCount.clear();
    int32_t n = g_readers.GetBirthCount();
    if (n < 0) {
        eng::DevLog::Warn("birth", "PlayerBirth: " + std::to_string(n) + " units per spawn; none are made");
        n = 0;
    }
    SetBirthCreator(n, SpaceLength);
    // Seven units over three stands give 7 / 3 = 2 with remainder 1, so the counts are 3, 2, 2.
    // With n = 0 the loop never runs and nothing is divided by k.
    const int32_t k = std::min(n, static_cast<int32_t>(MaxStandCounts));
    // Dealt one by one, like cards: the first stands get the remainder.
    for (int32_t i = 0; i < k; ++i) BirthCount.push_back(n / k + (i < n % k ? 1 : 0));
}

// Switches on the first n stands and the rest off, then spaces the active ones spaceLength / n
// apart: a width of 3 gives 1.5 for two stands and 1 for three. Zero stands return before that
// division.
void PlayerBirth::SetBirthCreator(int birthStandCount, float spaceLength) {
    const int n = std::clamp(birthStandCount, 0, static_cast<int>(BirthStand.size()));
    for (size_t i = 0; i < BirthStand.size(); ++i)
        if (BirthStand[i]) BirthStand[i]->SetActive(static_cast<int>(i) < n);
    if (n == 0) return;
    SetBirthGroupPosition(std::span<eng::GameObject* const>(BirthStand.data(), static_cast<size_t>(n)),
                          spaceLength / static_cast<float>(n));
}

// Centres the row on the spawner's own local position. An odd count puts stand 0 in the middle and
// the others in pairs around it: three at spacing 1 sit at 0, -1 and +1. An even count leaves the
// middle free: two at spacing 1.5 sit at +0.75 and -0.75.
void PlayerBirth::SetBirthGroupPosition(std::span<eng::GameObject* const> creators, float xSpace) {
    const eng::Vec3 b = GetTransform().LocalPosition();
    const size_t c = creators.size();
    auto put = [&](size_t index, float dx) {
        if (index < c && creators[index])
            creators[index]->GetTransform().SetLocalPosition(b + eng::Vec3(dx, 0, 0));
    };
    if (c % 2 == 1) {
        put(0, 0);
        for (size_t k = 1; 2 * k - 1 < c; ++k) {
            put(2 * k - 1, -static_cast<float>(k) * xSpace);
            put(2 * k, static_cast<float>(k) * xSpace);
        }
    } else {
        for (size_t k = 0; 2 * k < c; ++k) {
            put(2 * k, (static_cast<float>(k) + 0.5f) * xSpace);
            put(2 * k + 1, -(static_cast<float>(k) + 0.5f) * xSpace);
        }
    }
}

void PlayerBirth::CreatePlayer(eng::Vec3 birthPosition, int count) {
    StickmanCreator* creator = StickmanCreator::Instance();
    if (!creator) return;
    // The lane limit may shrink the group or cancel it: with 199 units counted, a request for 3
    // makes 1, and at 200 it makes none.
    if (PlayerQueueMgr* players = PlayerQueueMgr::Instance()) count = players->RoomFor(count);
    if (count <= 0) return;
    creator->CreateStickmen(birthPosition, count, StickmanType::Player, StickManPrefabType::Stickman_x1_5,
                            StickmanColor::Blue());
}

void PlayerBirth::CheerUp() {
    PlayerQueueMgr* players = PlayerQueueMgr::Instance();
    if (!players) return;
    for (PlayerAi* pi : players->GetExitsPlayer()) pi->CheerUp();
}

void PlayerBirth::Idle() {
    PlayerQueueMgr* players = PlayerQueueMgr::Instance();
    if (!players) return;
    for (PlayerAi* pi : players->GetExitsPlayer()) pi->Idle();
}

void PlayerBirth::Stop() {
    // Only the clock and the shown fill go back to zero; stands, counts and interval stay as they
    // were.
    PassedTime = 0;
    WriteFill();
}

void PlayerBirth::Update() {
    if (!PlayControl::IsPlaying()) return;
    PassedTime += GetScene().GetTime().deltaTime;
    if (PassedTime > Interval()) {
        const size_t counts = BirthCount.size();
        for (size_t i = 0; i < BirthStand.size() && i < counts; ++i) {
            eng::GameObject* stand = BirthStand[i];
            if (stand && stand->ActiveInHierarchy())
                CreatePlayer(stand->GetTransform().LocalPosition(), BirthCount[i]);
        }
        // Time beyond the interval is dropped, not carried over, so a long frame makes one round
        // of units at most.
        PassedTime = 0;
    }
    // Written after the reset, so the frame that spawns shows 0 and not a value above 1.
    WriteFill();
}

float PlayerBirth::Interval() const {
    // SpaceTime is a public field: whatever was written there, the timer runs on a sound interval.
    return SpaceTime >= MinSpaceTime ? SpaceTime : MinSpaceTime;
}

void PlayerBirth::WriteFill() {
    if (FillMat) FillMat->SetFloat("_Fill", PassedTime / Interval());
}
