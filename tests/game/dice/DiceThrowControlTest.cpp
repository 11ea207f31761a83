/*
 * Drives the thrower's control through whole throws: a die in the hand, up to two more in a store
 * filled over time, and at most one throw awaited. A throw empties the hand; the landing notice,
 * or the next earning when nothing is in the air, fills it again from the store; the result comes
 * later, when the die rests. Init must come first, as it loads the hand and reads the earning
 * interval, so tests that want another interval set CacheSpace after it. Time advances only
 * through Tick or Frames, so the frame counts below stand for exact spans. The last tests cover
 * dice, pools and throwers that fail or vanish midway.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/DevLog.h"
#include "engine/io/TextResources.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/dice/DiceThrowCallback.h"
#include "game/dice/kit/DiceSides.h"
#include "game/progress/GameUpgrade.h"
#include "tests/engine/io/TempDir.h"
#include "tests/game/dice/ThrowScene.h"
#include "tests/support/Fixture.h"

namespace {

using dice_test::ThrowScene;
using Log = std::vector<std::string>;

class DiceThrowControlTest : public dl::test::Fixture {};

// The fallback of -1 lies outside the ring's range of 0 to 1, so a property that was never written
// cannot pass for an empty ring.
float Fill(const DiceThrowControl& c) {
    return c.DiceRoundFill->GetFloat("_Fill", -1);
}

// Contains can only say that a message was logged. Counting the recent lines also shows that it
// was not repeated each frame.
int CountLog(std::string_view needle) {
    int n = 0;
    for (const eng::LogLine& l : eng::DevLog::Recent())
        if (l.text.find(needle) != std::string::npos) ++n;
    return n;
}

// A receiver that notes what it hears, and what state the thrown die was in when it did.
class RecordingReceiver : public DiceThrowCallback {
public:
    // Writes into the test's own log, the one the throw's callbacks use too, so the order of
    // entries across all of them can be checked.
    explicit RecordingReceiver(Log& log) : log_(log) {}
    GameDice* watched = nullptr;
    void OnRollEnded(int value, eng::Vec3) override {
        // The die counts as out only when it is both in use and active. With no die to watch, the
        // entry reads as away.
        log_.push_back("receiver " + std::to_string(value) +
                       (watched && watched->IsUsing() && watched->GetGameObject().ActiveSelf()
                            ? " (die out)"
                            : " (die away)"));
    }
    void OnBeginDrag() override { log_.push_back("begin drag"); }

private:
    Log& log_;
};

TEST_F(DiceThrowControlTest, InitPutsOneDieInHandAndNoneInStore) {
    ThrowScene t;
    DiceThrowControl& c = *t.thrower.Control;
    c.Init();
    // The total counts the die in the hand as well as the stored ones, so 1 here means an empty
    // store.
    EXPECT_EQ(c.CachedTotalDice(), 1);
    ASSERT_TRUE(c.EnableThrowDice());
    EXPECT_TRUE(c.ThrowEnded());
    EXPECT_EQ(Fill(c), 0.0f);
    GameDice& d = *c.CurControlDice;
    EXPECT_TRUE(d.IsUsing());
    EXPECT_TRUE(d.GetGameObject().ActiveSelf()) << "the die in hand is drawn";
    EXPECT_TRUE(d.DiceBody->IsKinematic());
    EXPECT_EQ(d.GetTransform().Position(), eng::Vec3(0, 1, -15)) << "parked at the hand";

    // A second set-up puts away whatever was out and starts over with the same one die.
    t.Frames(2);
    c.Init();
    EXPECT_EQ(c.CachedTotalDice(), 1);
    // The pool still holds one die, so the second Init reused the first one instead of leaving it
    // out and making another.
    EXPECT_EQ(t.thrower.Pool->Caches.size(), 1u);
}

TEST_F(DiceThrowControlTest, EarnsADieEveryIntervalUpToTwoStored) {
    ThrowScene t;
    DiceThrowControl& c = *t.thrower.Control;
    c.Init();
    // Set after Init, which would overwrite it with the interval from the upgrade table. Steps of
    // 0.25 s add up exactly in binary, so 24 of them reach 6 s on the dot with no rounding slack.
    c.CacheSpace = 6;
    auto tick = [&](int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) t.Scene().Tick(dt);
    };
    // 40 ticks are 10 s, longer than the interval, so a control that ignored EnableUpdate would
    // have earned a die.
    tick(40);
    EXPECT_EQ(c.CachedTotalDice(), 1) << "nothing is earned before play";
    EXPECT_EQ(c.PassedTime, 0.0f);

    c.EnableUpdate = true;
    tick(23);  // 5.75 s
    EXPECT_EQ(c.CachedTotalDice(), 1);
    EXPECT_FLOAT_EQ(Fill(c), 5.75f / 6.0f);
    tick(1);  // 6 s
    EXPECT_EQ(c.CachedTotalDice(), 2);
    EXPECT_EQ(Fill(c), 0.0f);
    tick(23);
    EXPECT_EQ(c.CachedTotalDice(), 2);
    tick(1);  // 12 s
    EXPECT_EQ(c.CachedTotalDice(), 3);
    EXPECT_EQ(Fill(c), 0.0f);

    // Full: the time stops and the ring stays at 0 without being written again.
    const uint64_t version = c.DiceRoundFill->Version();
    tick(80);
    EXPECT_EQ(c.CachedTotalDice(), 3);
    EXPECT_EQ(c.PassedTime, 0.0f);
    EXPECT_EQ(c.DiceRoundFill->Version(), version);
}

TEST_F(DiceThrowControlTest, AFrameThatOvershootsTheIntervalStartsTheNextFromZero) {
    ThrowScene t;
    DiceThrowControl& c = *t.thrower.Control;
    c.Init();
    c.CacheSpace = 6;
    c.EnableUpdate = true;
    for (int i = 0; i < 23; ++i) t.Scene().Tick(0.25f);
    t.Scene().Tick(0.3f);  // 6.05 s
    EXPECT_EQ(c.CachedTotalDice(), 2);
    EXPECT_EQ(c.PassedTime, 0.0f) << "the 0.05 s beyond the interval is dropped";
    // Carrying the excess over would give 0.30 / 6 here instead of 0.25 / 6.
    t.Scene().Tick(0.25f);
    EXPECT_FLOAT_EQ(Fill(c), 0.25f / 6.0f);

    c.Stop();
    EXPECT_EQ(c.PassedTime, 0.0f);
    EXPECT_EQ(Fill(c), 0.0f);
    for (int i = 0; i < 40; ++i) t.Scene().Tick(0.25f);
    EXPECT_EQ(c.CachedTotalDice(), 2) << "stopped: the store keeps its dice and earns no more";
}

TEST_F(DiceThrowControlTest, TheIntervalComesFromTheUpgradeTable) {
    ThrowScene t;
    DiceThrowControl& c = *t.thrower.Control;
    c.Init();
    EXPECT_FLOAT_EQ(c.CacheSpace, 5.5f) << "the shipped table's level 1";
    c.EnableUpdate = true;
    for (int i = 0; i < 4; ++i) t.Scene().Tick(0.25f);
    PlayerPrefsManager::Instance().DiceTimeLevel(15);
    // The new level takes effect only when UpdateDiceTime or Init reads the table again; saving
    // the level is not relied on to change CacheSpace.
    c.UpdateDiceTime();
    EXPECT_FLOAT_EQ(c.CacheSpace, 2.4f);
    EXPECT_FLOAT_EQ(c.PassedTime, 1.0f) << "the time already passed is kept";
    c.Init();
    EXPECT_FLOAT_EQ(c.CacheSpace, 2.4f);
}

// A short interval is the table's to choose: it is used as it stands (the store of two still caps
// what it earns), and nothing is logged.
TEST_F(DiceThrowControlTest, AShortIntervalFromTheTableIsUsedAsItStands) {
    dl::test::TempDir dir;
    std::filesystem::create_directories(dir / "Upgrade");
    std::string rows;
    // Builds fifteen rows, one per level. Level 1 gets the short interval under test and the
    // others get 4, so reading the wrong row would show in CacheSpace.
    for (int i = 1; i <= 15; ++i)
        rows += std::string(i > 1 ? "," : "") + R"({"CurrentLevel": )" + std::to_string(i) +
                R"(, "MaxLevel": 15, "SpaceTime": )" + (i == 1 ? "0.01" : "4") + R"(, "UpdateCost": 100})";
    std::ofstream(dir / "Upgrade/PlayerUpgrade.json") << R"({"DiceTimeUpgrade": [)" + rows + "]}";
    // The folder must be switched before GameUpgrade loads, and both must come before the
    // control's Init, which takes its interval from the loaded table.
    eng::TextResources::SetDataFolder(dir.Path());
    GameUpgrade::Instance().Init();

    ThrowScene t;
    DiceThrowControl& c = *t.thrower.Control;
    c.Init();
    EXPECT_FLOAT_EQ(c.CacheSpace, 0.01f);
    EXPECT_FALSE(eng::DevLog::Contains("dice interval"));
    c.EnableUpdate = true;
    // The interval of 0.01 s is shorter than one frame of about 0.017 s, so 20 frames leave far
    // more time than two dice need. The total stops at 3: one in the hand and two stored.
    t.Frames(20);  // a third of a second: two dice earned, and no more
    EXPECT_EQ(c.CachedTotalDice(), 3);
}

// A throw the die refuses (far too fast) ends inside the throw: the die is put away and its landing
// notice reloads the hand from the store there and then, so the next throw can be aimed at once.
TEST_F(DiceThrowControlTest, AThrowRefusedOnTheSpotGivesTheHandBackFromTheStore) {
    ThrowScene t;
    DiceThrowControl& c = *t.thrower.Control;
    c.Init();
    c.EnableUpdate = true;
    // At the shipped 5.5 s the die comes after 22 ticks. The limit of 30 keeps a fault from
    // looping forever, and the assertion after the loop catches it.
    for (int i = 0; i < 30 && c.CachedTotalDice() < 2; ++i) t.Scene().Tick(0.25f);
    ASSERT_EQ(c.CachedTotalDice(), 2) << "one in hand, one stored";
    GameDice* thrown = c.CurControlDice;
    bool landed = false;
    // No frame runs between this call and the checks below, so what they see happened inside
    // ThrowDice itself.
    c.ThrowDice({0, 0, 1e6f}, nullptr, [&] { landed = true; });
    EXPECT_TRUE(landed);
    EXPECT_TRUE(c.ThrowEnded());
    ASSERT_TRUE(c.EnableThrowDice()) << "the stored die is in hand";
    EXPECT_NE(c.CurControlDice, thrown);
    EXPECT_EQ(c.CachedTotalDice(), 1);
    c.ThrowDice({0, 3, 6});
    EXPECT_FALSE(c.EnableThrowDice()) << "and it flies";
}

TEST_F(DiceThrowControlTest, TheHandReloadsOnlyOnLandingOrOnAnEarningWithNothingInTheAir) {
    ThrowScene t;
    DiceThrowControl& c = *t.thrower.Control;
    c.Init();
    Log log;
    bool landed = false;
    c.ThrowDice({0, 3, 6}, nullptr, [&] { landed = true; });
    EXPECT_FALSE(c.EnableThrowDice());
    EXPECT_FALSE(c.ThrowEnded());
    EXPECT_EQ(c.CachedTotalDice(), 0);

    // Nothing stored: the landing has nothing to give, and the hand stays empty.
    for (int i = 0; i < 240 && !landed; ++i) t.Frames(1);
    ASSERT_TRUE(landed);
    EXPECT_TRUE(c.ThrowEnded());
    EXPECT_FALSE(c.EnableThrowDice());

    // The next die earned goes straight into the hand.
    c.EnableUpdate = true;
    c.CacheSpace = 0.5f;
    // 29 frames are about 0.483 s, just short of the 0.5 s interval, and two more make about 0.517
    // s. The spare frame absorbs the rounding of adding 1/60 repeatedly.
    t.Frames(29);
    EXPECT_FALSE(c.EnableThrowDice());
    t.Frames(2);
    EXPECT_TRUE(c.EnableThrowDice());
    EXPECT_EQ(c.CachedTotalDice(), 1);

    // A die earned while one is in the air waits in the store until that one lands.
    c.CacheSpace = 0.25f;
    landed = false;
    c.ThrowDice({0, 3, 6}, nullptr, [&] { landed = true; });
    int earnedInFlight = 0;
    for (int i = 0; i < 240 && !landed; ++i) {
        t.Frames(1);
        if (!landed) {
            EXPECT_FALSE(c.EnableThrowDice());
            // Overwritten on each frame of the flight, so it ends as the count just before the
            // landing. The hand is empty then, so the whole count is in the store.
            earnedInFlight = c.CachedTotalDice();
        }
    }
    ASSERT_TRUE(landed);
    EXPECT_GE(earnedInFlight, 1) << "the flight lasts more than one interval";
    EXPECT_TRUE(c.EnableThrowDice()) << "loaded from the store at the landing";
}

TEST_F(DiceThrowControlTest, NotificationsComeInOrder) {
    ThrowScene t;
    Log log;
    DiceThrowControl& c = *t.thrower.Control;
    auto& receiver = t.dice.thrower->AddComponent<RecordingReceiver>(log);
    c.ResultCallBack = &receiver;
    c.Init();
    c.EnableUpdate = true;
    c.CacheSpace = 0.1f;
    // 10 frames are about 0.167 s: enough for one die at 0.1 s, not for two.
    t.Frames(10);  // one die stored
    ASSERT_EQ(c.CachedTotalDice(), 2);
    GameDice* thrown = c.CurControlDice;
    receiver.watched = thrown;
    // Stopped before the throw so that the store cannot grow during the flight. The final total of
    // 1 is then the stored die, now in the hand.
    c.Stop();
    c.ThrowDice(
        {0, 3, 6},
        [&](int v) {
            log.push_back("roll end " + std::to_string(v) +
                          (thrown->IsUsing() ? " (die out)" : " (die away)"));
        },
        [&] {
            log.push_back(std::string("landing: hand ") + (c.EnableThrowDice() ? "full" : "empty") +
                          (c.ThrowEnded() ? ", ended" : ", in the air"));
        });
    // Three entries are expected: the landing, the caller's result and the receiver's. The limit
    // of 600 frames ends the wait if one is missing.
    for (int i = 0; i < 600 && log.size() < 3; ++i) t.Frames(1);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "landing: hand empty, in the air") << "the caller hears first, then the hand reloads";
    EXPECT_TRUE(c.EnableThrowDice());
    EXPECT_TRUE(c.ThrowEnded());
    // "roll end " is nine characters long, so position 9 holds the face, a single digit. The face
    // is random, so the expected lines are built from the one that came up.
    const std::string face = log[1].substr(9, 1);
    EXPECT_EQ(log[1], "roll end " + face + " (die out)");
    EXPECT_EQ(log[2], "receiver " + face + " (die out)") << "the receiver hears before the die is put away";
    EXPECT_FALSE(thrown->IsUsing());
    EXPECT_FALSE(thrown->GetGameObject().ActiveSelf());
    EXPECT_EQ(c.CachedTotalDice(), 1) << "stopped during the flight: the store gave its die, none was earned";
}

TEST_F(DiceThrowControlTest, ThrowingWithAnEmptyHandDoesNothing) {
    ThrowScene t;
    DiceThrowControl& c = *t.thrower.Control;
    c.Init();
    // This throw empties the hand and carries no callbacks, so `called` can be set only by the
    // second throw, which has no die.
    c.ThrowDice({0, 3, 6});
    bool called = false;
    c.ThrowDice(
        {0, 3, 6}, [&](int) { called = true; }, [&] { called = true; });
    // 5 s are enough to catch a late callback from the second throw. The pool's size then shows
    // that no extra die was made for it.
    t.Frames(300);
    EXPECT_FALSE(called);
    EXPECT_EQ(t.thrower.Pool->Caches.size(), 1u);
}

TEST_F(DiceThrowControlTest, APoolWithoutADieKeepsTheCountAndTriesAgain) {
    ThrowScene t;
    DiceThrowControl& c = *t.thrower.Control;
    // Cleared before Init first asks the pool for a die, so the pool has no template to choose.
    t.thrower.Pool->Dice = nullptr;
    c.Init();
    EXPECT_FALSE(c.EnableThrowDice());
    EXPECT_EQ(c.CachedTotalDice(), 1) << "the die is still owed";
    t.Frames(30);
    EXPECT_EQ(c.CachedTotalDice(), 1);
    EXPECT_EQ(CountLog("gave no die"), 1) << "said once, not every frame";

    // Written straight to DicePrefab, the field that holds the pool's chosen template. The control
    // asks again on the next frame, with no new Init and no die earned.
    t.thrower.Pool->DicePrefab = t.dice.playerTemplate;
    t.Frames(1);
    EXPECT_TRUE(c.EnableThrowDice());
    EXPECT_EQ(c.CachedTotalDice(), 1);
}

TEST_F(DiceThrowControlTest, ANonFiniteThrowIsRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Puts a bad value in x, y and z in turn, so a check that looked at only one component would
    // let a case through.
    for (eng::Vec3 v : {eng::Vec3(nan, 3, 6), eng::Vec3(0, inf, 6), eng::Vec3(0, 3, -inf)}) {
        ThrowScene t;
        DiceThrowControl& c = *t.thrower.Control;
        c.Init();
        GameDice* inHand = c.CurControlDice;
        c.ThrowDice(v);
        EXPECT_EQ(c.CurControlDice, inHand);
        EXPECT_TRUE(c.ThrowEnded());
        EXPECT_TRUE(eng::DevLog::Contains("non-finite"));
        t.Frames(5);
        EXPECT_TRUE(inHand->DiceBody->IsKinematic()) << "still parked";
        // Cleared so that the next pass cannot be satisfied by the message this one logged.
        eng::DevLog::ClearRecent();
    }
}

TEST_F(DiceThrowControlTest, ADieThatNeverLandsOrNeverRestsStillEndsItsThrow) {
    // Far above the lane without gravity, spinning: no contact, no descent, no rest.
    ThrowScene t(7, {100, 50, 0});
    t.dice.world->SetGravity({0, 0, 0});
    DiceThrowControl& c = *t.thrower.Control;
    c.Init();
    GameDice* d = c.CurControlDice;
    // With equal bounds the random spin has only one possible value, so the die certainly turns,
    // and without gravity or contact nothing brings it to rest.
    d->_minAngularVelocity = d->_maxAngularVelocity = {10, 0, 0};
    bool landed = false;
    int face = -1, faceUp = -2;
    c.ThrowDice(
        {0, 0, 0},
        [&](int v) {
            face = v;
            // Read inside the callback because the die is still turning: a frame later another
            // side could be up. The two are compared only after the frames below have run.
            faceUp = d->FaceDefinitions()->GetDiceSideMatch(d->GetTransform().Rotation())->Values[0];
        },
        [&] { landed = true; });
    // The checks straddle two time limits counted from the throw. After 174 frames (2.9 s) the
    // landing is still awaited, and after 183 (3.05 s) it has been declared. The result is still
    // missing after 593 (9.88 s) and there after 605 (10.08 s).
    t.Frames(174);  // 2.9 s
    EXPECT_FALSE(landed);
    EXPECT_FALSE(c.ThrowEnded());
    t.Frames(9);  // 3.05 s
    EXPECT_TRUE(landed);
    EXPECT_TRUE(c.ThrowEnded());
    t.Frames(410);  // 9.88 s
    // -1 is the starting value, so this means that no result has been reported yet.
    EXPECT_EQ(face, -1);
    t.Frames(12);  // 10.08 s
    EXPECT_EQ(face, faceUp) << "the face up where the die is";
    EXPECT_GE(face, 1);
    EXPECT_LE(face, 6);
    EXPECT_FALSE(d->IsUsing());
    EXPECT_TRUE(eng::DevLog::Contains("still in the air"));
    EXPECT_TRUE(eng::DevLog::Contains("not at rest"));
}

TEST_F(DiceThrowControlTest, ADiePutAwayWithoutAResultIsForgotten) {
    ThrowScene t;
    DiceThrowControl& c = *t.thrower.Control;
    c.Init();
    c.EnableUpdate = true;
    c.CacheSpace = 0.5f;
    GameDice* first = c.CurControlDice;
    bool ended = false;
    c.ThrowDice({0, 3, 6}, [&](int) { ended = true; });
    t.Frames(3);
    first->Recycle(true);  // as a hazard does
    // The same die comes back to the hand and is thrown again; only the new throw reports.
    int results = 0;
    // The hand was emptied by the throw, so it fills again only once a die has been earned after
    // 0.5 s. The pool gives out its first free die, which is the one just recycled.
    for (int i = 0; i < 120 && !c.EnableThrowDice(); ++i) t.Frames(1);
    ASSERT_EQ(c.CurControlDice, first);
    c.ThrowDice({0, 3, 6}, [&](int) { ++results; });
    // 12 s reach past the roughly 10 s after which an unfinished throw is ended by force. A watch
    // left over from the first throw would have logged its warning or called back by then.
    t.Frames(12 * 60);
    EXPECT_FALSE(ended);
    EXPECT_EQ(results, 1);
    EXPECT_FALSE(eng::DevLog::Contains("not at rest"));
}

TEST_F(DiceThrowControlTest, DestroyedDiceAndAThrowerGoneBeforeItsDieLands) {
    ThrowScene t;
    DiceThrowControl& c = *t.thrower.Control;
    c.Init();
    // Destroyed in the hand: the die is owed again and a fresh one comes.
    GameDice* first = c.CurControlDice;
    t.Scene().Destroy(first->GetGameObject());
    t.Frames(1);
    // Earning is still off, so the new die is the lost one replaced, and the total stays at 1.
    ASSERT_TRUE(c.EnableThrowDice());
    EXPECT_NE(c.CurControlDice, first);
    EXPECT_EQ(c.CachedTotalDice(), 1);

    // Destroyed in the air: the hand does not wait for a landing that cannot come.
    c.EnableUpdate = true;
    c.CacheSpace = 0.1f;
    // 8 frames are about 0.133 s, enough to store one die at 0.1 s. The hand can then be refilled
    // after the next one is lost in the air.
    t.Frames(8);
    GameDice* second = c.CurControlDice;
    c.ThrowDice({0, 3, 6});
    t.Scene().Destroy(second->GetGameObject());
    t.Frames(2);
    EXPECT_TRUE(c.ThrowEnded());
    EXPECT_TRUE(c.EnableThrowDice());

    // The thrower (and its preview) go while its die flies: the die lands and rests without
    // calling them.
    GameDice* third = c.CurControlDice;
    ASSERT_NE(third, nullptr);
    c.ThrowDice({0, 3, 6});
    t.Scene().Destroy(*t.thrower.Root);
    t.Scene().Destroy(*t.thrower.Aim);
    // The thrower is freed by this frame, while the die flies on. Its two callbacks must be empty
    // from here on, since calling them would reach into objects that no longer exist.
    t.Frames(1);
    EXPECT_FALSE(third->OnWillLanding) << "the die no longer tells the gone thrower of its landing";
    EXPECT_FALSE(third->OnRollEnd) << "nor of its face";
    // 5 s cover both the landing and the coming to rest, the two moments at which the die would
    // have called its thrower.
    t.Frames(300);
    EXPECT_FALSE(third->Enabled()) << "the die has come to rest";
    EXPECT_TRUE(third->GetGameObject().ActiveSelf()) << "and lies where it rests, as nobody put it away";
    EXPECT_GT(third->GetTransform().Position().y, -1.0f) << "on the lane";
}

}  // namespace
