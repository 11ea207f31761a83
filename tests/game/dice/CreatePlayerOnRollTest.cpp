/*
 * Follows a die from its result to units on the lane, and a finger's drag to the start of play. In
 * the first part OnRollEnded is called directly, and Count then walks the creator's list to see
 * how many units appeared, of which kind and how far from the resting point. The last test runs a
 * whole throw scene frame by frame through PlayManager, the throw control and simulated touches,
 * so the order of its frames matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/DevLog.h"
#include "game/dice/CreatePlayerOnRoll.h"
#include "game/flow/CoroutineMgr.h"
#include "game/flow/PlayManager.h"
#include "game/stickman/StickmanInfo.h"
#include "tests/game/dice/ThrowScene.h"
#include "tests/game/stickman/CrowdScene.h"
#include "tests/support/Fixture.h"

namespace {

using crowd_test::CrowdScene;

class CreatePlayerOnRollTest : public dl::test::Fixture {};

// Totals over the units in use. With no units farthest stays 0, so a distance check passes
// trivially and the unit count has to carry the case.
struct Counted {
    int units = 0;       // in play
    int rightKind = 0;   // player, "Stickman_x1.5", "Blue"
    float farthest = 0;  // from the point, on the ground of the container
};

// Compares local positions, so around must be given in the container's space, with y at 0 because
// each unit's height is dropped.
Counted Count(const StickmanCreator& creator, eng::Vec3 around) {
    Counted c;
    for (const StickmanInfo* s : creator.StickmanInfos()) {
        // The list also holds units that are not in play; counting them would spoil the totals.
        if (!s->IsUsing) continue;
        ++c.units;
        if (s->StickmanType == StickmanType::Player && s->StickmanId == "Stickman_x1.5" &&
            s->StickmanColor == "Blue")
            ++c.rightKind;
        const eng::Vec3 p = s->GetTransform().LocalPosition();
        c.farthest = std::max(c.farthest, glm::distance(eng::Vec3(p.x, 0, p.z), around));
    }
    return c;
}

TEST_F(CreatePlayerOnRollTest, AFaceBecomesThatManyBlueUnitsOnlyWhilePlaying) {
    // Faces outside 0 to 6 are clamped: 9 gives 6 units and -3 gives none. Face 0 is accepted and
    // gives none.
    const struct {
        GameState state;
        int face, units;
    } cases[] = {
        {GameState::Playing, 4, 4},        {GameState::Playing, 1, 1},    {GameState::Playing, 6, 6},
        {GameState::WaitingToStart, 4, 0}, {GameState::PrePlaying, 4, 0}, {GameState::Failed, 4, 0},
        {GameState::Completed, 4, 0},      {GameState::Playing, 0, 0},    {GameState::Playing, 9, 6},
        {GameState::Playing, -3, 0},
    };
    for (const auto& c : cases) {
        // A new scene for each case, so units of one case are not counted in the next.
        CrowdScene s;
        auto& receiver = s.scene.CreateObject("Receiver").AddComponent<CreatePlayerOnRoll>();
        PlayManager::Instance().SetGameStateForTest(c.state);
        const eng::Vec3 rest{1.5f, 0, -8};
        receiver.OnRollEnded(c.face, rest);
        const Counted got = Count(*s.creator, rest);
        EXPECT_EQ(got.units, c.units) << "face " << c.face << " in state " << static_cast<int>(c.state);
        EXPECT_EQ(got.rightKind, c.units);
        EXPECT_LT(got.farthest, 1.5f) << "in formation where the die rests";
        // Checks both directions: the message appears for -3 and 9, and must be absent for the
        // rest, face 0 included.
        EXPECT_EQ(eng::DevLog::Contains("reported face"), c.face < 0 || c.face > 6) << c.face;
        // Otherwise the message from face 9 would still be found in a later case that should log
        // nothing.
        eng::DevLog::ClearRecent();
    }
}

TEST_F(CreatePlayerOnRollTest, UnitsStandWhereTheDieRestsWhateverTheContainersFrame) {
    CrowdScene s;
    s.content->GetTransform().SetPosition({2, 0, 10});  // the container's origin up the lane
    auto& receiver = s.scene.CreateObject("Receiver").AddComponent<CreatePlayerOnRoll>();
    PlayManager::Instance().SetGameStateForTest(GameState::Playing);
    receiver.OnRollEnded(1, {1.5f, 0, -8});
    // The world point (1.5, 0, -8) less the container's origin (2, 0, 10) gives (-0.5, 0, -18) in
    // its own space.
    const Counted got = Count(*s.creator, {-0.5f, 0, -18});
    EXPECT_EQ(got.units, 1);
    EXPECT_LT(got.farthest, 0.01f) << "one unit stands on the spot";
}

// The finger's first drag of a level goes through the roll receiver to the play controller.
TEST_F(CreatePlayerOnRollTest, TheFirstDragStartsPlayOnlyFromWaitingToStart) {
    const GameState states[] = {GameState::WaitingToStart, GameState::PrePlaying, GameState::Playing,
                                GameState::Failed, GameState::Completed};
    for (GameState from : states) {
        dice_test::ThrowScene t;
        t.Scene().CreateObject("CoroutineMgr").AddComponent<CoroutineMgr>();
        PlayManager& play = PlayManager::Instance();
        play.Play(1);  // the die in hand, earning off
        DiceThrowControl& c = *t.thrower.Control;
        ASSERT_TRUE(c.EnableThrowDice());
        EXPECT_FALSE(c.EnableUpdate);
        // Forced after Play, so the drag meets exactly the state under test.
        play.SetGameStateForTest(from);
        t.Frames(1);
        t.Finger(eng::PointerPhase::Down, {0, -500});
        t.Frames(1);
        t.Finger(eng::PointerPhase::Move, {0, -200});
        t.Frames(1);  // the preview begins: the receiver hears of it
        if (from != GameState::WaitingToStart) {
            // With the frame above this makes four, one more than a start from WaitingToStart
            // needs to reach Playing, so a wrong start would show.
            t.Frames(3);
            EXPECT_EQ(play.GameState(), from) << "a drag changes nothing once a level has started";
            continue;
        }
        // The start is spread over three frames: PrePlaying on the drag, earning switched on in
        // the next, Playing in the third.
        EXPECT_EQ(play.GameState(), GameState::PrePlaying);
        EXPECT_FALSE(c.EnableUpdate);
        t.Frames(1);
        EXPECT_TRUE(c.EnableUpdate) << "dice are earned from the second frame";
        EXPECT_EQ(play.GameState(), GameState::PrePlaying);
        t.Frames(1);
        EXPECT_EQ(play.GameState(), GameState::Playing);
        // The throw leaves no die at all: none was stored. The next is earned 5 s after earning
        // began (the dice interval of level 1) and goes straight into the hand.
        t.Finger(eng::PointerPhase::Up, {0, -200});
        t.Frames(1);
        EXPECT_FALSE(c.EnableThrowDice());
        EXPECT_EQ(play.LeftDice(), 0);
        // Waits at most 6 s at 60 frames a second, which leaves a second of slack over the 5 s
        // interval.
        for (int i = 0; i < 6 * 60 && !c.EnableThrowDice(); ++i) t.Frames(1);
        ASSERT_TRUE(c.EnableThrowDice()) << "no die was earned in 6 s";
        EXPECT_EQ(play.LeftDice(), 1);
        // A second drag, after the throw and the reload, does not start anything again.
        t.Finger(eng::PointerPhase::Down, {0, -500});
        t.Frames(1);
        t.Finger(eng::PointerPhase::Move, {0, -200});
        t.Frames(3);
        EXPECT_EQ(play.GameState(), GameState::Playing);
        // Still the one die in hand: the second drag has neither used it nor added another.
        EXPECT_EQ(play.LeftDice(), 1);
        t.Finger(eng::PointerPhase::Up, {0, -200});
        t.Frames(1);
    }
}

}  // namespace
