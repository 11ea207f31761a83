/*
 * Turns a settled die into units: the face value is brought into range, checked against the play
 * state, and then becomes the count for one formation request. The beginning of a drag takes a
 * separate path that only passes a start request to the play controller. Nothing is stored between
 * rolls.
 */
#include "game/dice/CreatePlayerOnRoll.h"

#include <string>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/PlayControl.h"
#include "game/scene/SceneMgr.h"
#include "game/stickman/StickManPrefabType.h"
#include "game/stickman/StickmanColor.h"
#include "game/ai/PlayerQueueMgr.h"
#include "game/stickman/StickmanCreator.h"

namespace {

// `count` player units around `position` (lane coordinates: from the lane's origin, on the ground),
// placed in the crowd's container, whose own frame need not be the lane's.
void SpawnPlayers(eng::Vec3 position, int count) {
    StickmanCreator* creator = StickmanCreator::Instance();
    if (!creator) {
        eng::DevLog::Error("dice", "CreatePlayerOnRoll: no StickmanCreator in the scene; a face of " +
                                       std::to_string(count) + " makes nothing");
        return;
    }
    // The queue manager, when there is one, replaces the count with its own answer; zero or less
    // makes nothing.
    if (PlayerQueueMgr* players = PlayerQueueMgr::Instance()) count = players->RoomFor(count);
    if (count <= 0) return;
    eng::Vec3 local = position;
    if (creator->StickmanContent) {
        // The die's own height is dropped, so the units are placed at the level of the scene
        // position and not at the height of the die's centre.
        const eng::Vec3 world = SceneMgr::ScenePosition() + eng::Vec3(position.x, 0, position.z);
        local = creator->StickmanContent->GetTransform().InverseTransformPoint(world);
    }
    creator->CreateStickmen(local, count, StickmanType::Player, StickManPrefabType::Stickman_x1_5,
                            StickmanColor::Blue());
}

}  // namespace

void CreatePlayerOnRoll::OnRollEnded(int value, eng::Vec3 position) {
    // A face of 9 counts as 6 and -1 as 0. This comes before the play check, so a bad face is
    // logged even when its result is then dropped.
    if (value < 0 || value > kMaxFace) {
        const int used = value < 0 ? 0 : kMaxFace;
        eng::DevLog::Error("dice", GetGameObject().Name() + ": a die reported face " + std::to_string(value) +
                                       "; taken as " + std::to_string(used));
        value = used;
    }
    if (!PlayControl::IsPlaying()) return;
    if (value == 0) return;
    SpawnPlayers(position, value);
}

void CreatePlayerOnRoll::OnBeginDrag() {
    PlayControl::Current().OnGameStart();
}
