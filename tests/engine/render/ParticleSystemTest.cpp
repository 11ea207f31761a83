// Particle systems under the null backend: the stopped notification arrives by lifetimes alone,
// once per play, on every component of the object.

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "tests/support/Fixture.h"

namespace {

// Counts stop notifications while a scene is stepped in ticks of 0.01 s. StopListener records how
// often it was told and the scene time of the last call, and the fixture's Run turns seconds into
// ticks. A test that needs other settings changes def before adding the system, then plays, runs
// and compares the counts with what duration and lifetimes lead to.
struct StopListener : eng::Component {
    int stops = 0;
    double at = -1;
    void OnParticleSystemStopped() override {
        ++stops;
        at = GetScene().GetTime().time;
    }
};

class ParticleSystemTest : public dl::test::Fixture {
protected:
    eng::Scene scene;
    // With these numbers the five burst particles die at 0.3 s while emission lasts until 0.5 s,
    // so the two ends can be told apart.
    eng::ParticleSystemDef def{.duration = 0.5f, .startLifetimeMin = 0.3f, .startLifetimeMax = 0.3f, .burstCount = 5};

    // Adding 0.5 rounds to the nearest tick, where plain truncation would lose one if the product
    // fell just short: 0.2 s is 20 ticks.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5f); ++i) scene.Tick(0.01f);
    }
};

TEST_F(ParticleSystemTest, NonLoopingStopsAfterDurationAndLastLifetimeAndNotifiesOnce) {
    auto& obj = scene.CreateObject("Puff");
    auto& ps = obj.AddComponent<eng::ParticleSystem>(def);
    auto& a = obj.AddComponent<StopListener>();
    auto& b = obj.AddComponent<StopListener>();
    ps.Play();
    EXPECT_TRUE(ps.IsPlaying());
    // Play emits the burst itself, before any tick.
    EXPECT_EQ(ps.ParticleCount(), 5);
    Run(0.2f);
    EXPECT_EQ(ps.ParticleCount(), 5);
    Run(0.2f);  // burst particles have died, but emission runs until 0.5 s
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_EQ(a.stops, 0);
    Run(0.2f);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_EQ(a.stops, 1);
    EXPECT_EQ(b.stops, 1);
    // The end is the later of 0.5 s and 0.3 s; the slack is about one tick.
    EXPECT_NEAR(a.at, 0.5, 0.011);
    Run(1.0f);
    EXPECT_EQ(a.stops, 1);
    // A second play notifies again.
    ps.Play();
    Run(0.6f);
    EXPECT_EQ(a.stops, 2);
}

TEST_F(ParticleSystemTest, ParticlesOutlivingTheDurationDelayTheNotification) {
    def.startLifetimeMin = def.startLifetimeMax = 1.2f;
    def.rateOverTime = 20;
    auto& obj = scene.CreateObject("Puff");
    auto& ps = obj.AddComponent<eng::ParticleSystem>(def);
    auto& l = obj.AddComponent<StopListener>();
    ps.Play();
    Run(1.0f);
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_EQ(l.stops, 0);
    Run(0.8f);  // the last particle was born just before 0.5 s and lives 1.2 s
    EXPECT_EQ(l.stops, 1);
    // Latest end: a birth at 0.5 s plus 1.2 s is 1.7 s, plus a tick. The burst alone keeps it from
    // ending before 1.2 s.
    EXPECT_LE(l.at, 0.5 + 1.2 + 0.011);
    EXPECT_GE(l.at, 1.2);
}

TEST_F(ParticleSystemTest, LoopingRunsUntilStoppedThenNotifiesWhenTheLastParticleDies) {
    def.looping = true;
    auto& obj = scene.CreateObject("Puff");
    auto& ps = obj.AddComponent<eng::ParticleSystem>(def);
    auto& l = obj.AddComponent<StopListener>();
    ps.Play();
    Run(3.1f);
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_GT(ps.ParticleCount(), 0);  // each cycle bursts again
    EXPECT_EQ(l.stops, 0);
    // Stopped at 3.1 s, when the burst of 3.0 s still lives until 3.3 s: no notice at 3.2 s, one
    // by 3.6 s.
    ps.Stop();
    Run(0.1f);
    EXPECT_EQ(l.stops, 0);
    Run(0.4f);
    EXPECT_EQ(l.stops, 1);
    EXPECT_EQ(ps.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, StopAndClearNotifiesNextFrameAndAnInactiveObjectWaits) {
    auto& obj = scene.CreateObject("Puff");
    auto& ps = obj.AddComponent<eng::ParticleSystem>(def);
    auto& l = obj.AddComponent<StopListener>();
    ps.Play();
    ps.Stop(eng::ParticleStopBehavior::StopEmittingAndClear);
    scene.Tick(0.01f);
    EXPECT_EQ(l.stops, 1);

    // Switched off mid-play: paused, no notification; switched on again, it carries on.
    ps.Play();
    obj.SetActive(false);
    Run(2.0f);
    EXPECT_EQ(l.stops, 1);
    EXPECT_TRUE(ps.IsPlaying());
    obj.SetActive(true);
    // The full 0.5 s is still to go, as the 2 s spent inactive did not count.
    Run(0.6f);
    EXPECT_EQ(l.stops, 2);
}

TEST_F(ParticleSystemTest, ParticlesFollowTheObjectsPlaceAndScale) {
    def.startSpeedMin = def.startSpeedMax = 0;
    def.shapeRadius = 0;
    def.startSizeMin = def.startSizeMax = 0.5f;
    auto& obj = scene.CreateObject("Puff");
    obj.GetTransform().SetPosition({3, 1, 2});
    obj.GetTransform().SetLocalScale(eng::Vec3(2));
    auto& ps = obj.AddComponent<eng::ParticleSystem>(def);
    ps.Play();
    ASSERT_EQ(ps.Particles().size(), 5u);
    for (const auto& p : ps.Particles()) {
        EXPECT_FLOAT_EQ(p.position.x, 3);
        EXPECT_FLOAT_EQ(p.position.y, 1);
        // Start size 0.5 times the object's scale of 2.
        EXPECT_FLOAT_EQ(p.size, 1.0f);
    }
}

TEST_F(ParticleSystemTest, PlayingDoesNotDrawFromTheScenesRandomSource) {
    eng::Scene other;
    auto& obj = scene.CreateObject("Puff");
    obj.AddComponent<eng::ParticleSystem>(def).Play();
    Run(0.3f);
    for (int i = 0; i < 3; ++i) other.Tick(0.01f);
    // Equal next numbers mean that neither the burst nor the 30 ticks against 3 took one from the
    // scene's source.
    EXPECT_EQ(scene.GetRandom().Range(0, 1000000), other.GetRandom().Range(0, 1000000));
}

}  // namespace
