/*
 * Tests the small UI helpers one by one: button scaling, event forwarding, starting animations,
 * the drag hint, canned moves, canvas and world conversion, particle end callbacks, depth sorting
 * and scroll items. Most tests build a few objects in the fixture's scene, push pointer events or
 * call a helper, then advance time with Scene::Tick and read back transforms, counters or tween
 * state. Pushed events and running tweens take effect in Tick, so the number and length of the
 * ticks are part of each expectation. Destroyed objects also stay readable until the tick that
 * ends their frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/AnimationExtend.h"
#include "game/ui/AnimationUtility.h"
#include "game/ui/DragTipAni.h"
#include "game/ui/ParticleSystemListener.h"
#include "game/ui/ToolManager.h"
#include "game/ui/UIButtonAnimation.h"
#include "game/ui/UIDepth.h"
#include "game/ui/UIEventManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScrollComponent.h"
#include "tests/engine/ui/UITestKit.h"
#include "tests/support/Fixture.h"

namespace {

using eng::PointerPhase;
using eng::Vec2;
using eng::Vec3;

// Compares each axis on its own against the tolerance, so a failure names the axis that is off.
void ExpectVec3(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class UIHelpersTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // The event system is asked for up front, so it is there before a test pushes its first
        // pointer event.
        scene.System<eng::EventSystem>();
        canvas = &uitest::MakeCanvas(scene);
    }
    eng::Scene scene;
    eng::GameObject* canvas = nullptr;
};

TEST_F(UIHelpersTest, ButtonsScaleWhileHeldOnRealTime) {
    struct Case {
        BtnScaleType type;
        float pressed;
    };
    for (const Case& c : {Case{BtnScaleType::Small, 0.9f}, Case{BtnScaleType::Big, 1.1f}, Case{BtnScaleType::None, 1.1f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Each case gets its own scene, so neither the stopped clock nor a leftover tween carries
        // over to the next one.
        eng::Scene s;
        s.System<eng::EventSystem>();
        eng::GameObject& ui = uitest::MakeCanvas(s);
        eng::GameObject& button = uitest::MakeBox(s, ui, "Button", {0, 0}, {200, 100});
        // Set before the component is added, so that 2 and not 1 is the scale the animation works
        // from and returns to.
        button.GetTransform().SetLocalScale(Vec3(2));
        button.AddComponent<UIButtonAnimation>().BtnScale = c.type;
        s.GetTime().timeScale = 0;  // paused game: the press still shows

        // The box sits at the canvas centre, which is pixel (540, 960) on the 1080 × 1920 screen.
        uitest::Push(s, 0, PointerPhase::Down, {540, 960});
        s.Tick(0.05f);
        s.Tick(0.05f);
        ExpectVec3(button.GetTransform().LocalScale(), Vec3(2 * c.pressed));
        uitest::Push(s, 0, PointerPhase::Up, {540, 960});
        s.Tick(0.05f);
        // Halfway through the release the scale must still be on its way, which shows that it
        // eases back and does not jump.
        EXPECT_NE(button.GetTransform().LocalScale().x, 2.0f);
        s.Tick(0.05f);
        ExpectVec3(button.GetTransform().LocalScale(), Vec3(2));
    }
}

TEST_F(UIHelpersTest, DisablingAButtonMidPressRestoresItsScaleAtOnce) {
    eng::GameObject& button = uitest::MakeBox(scene, *canvas, "Button", {0, 0}, {200, 100});
    auto& anim = button.AddComponent<UIButtonAnimation>();
    uitest::Push(scene, 0, PointerPhase::Down, {540, 960});
    // One tick of 0.05 s is only half of the press, so the button is disabled while the tween is
    // still running.
    scene.Tick(0.05f);
    EXPECT_LT(button.GetTransform().LocalScale().x, 1.0f);
    anim.SetEnabled(false);
    ExpectVec3(button.GetTransform().LocalScale(), Vec3(1));
    // If the press tween were still alive, this tick would pull the scale away from 1 again.
    scene.Tick(0.05f);
    ExpectVec3(button.GetTransform().LocalScale(), Vec3(1));  // the press tween was stopped
    EXPECT_FALSE(scene.Tweens().IsActive(anim.ClickTween));

    // Rapid presses never stack: each starts from the captured scale.
    anim.SetEnabled(true);
    // Each round queues a press and a release in one frame and lets 0.02 s pass, so a new press
    // arrives before the previous tweens have finished.
    for (int i = 0; i < 4; ++i) {
        uitest::Push(scene, 0, PointerPhase::Down, {540, 960});
        uitest::Push(scene, 0, PointerPhase::Up, {540, 960});
        scene.Tick(0.02f);
    }
    uitest::Push(scene, 0, PointerPhase::Down, {540, 960});
    // Ten ticks of 0.02 s give the held press 0.2 s, more than it needs. The result must be 0.9.
    // Had each of the five presses started from the scale it found, the button could have ended
    // far smaller, down to 0.9 to the fifth power, about 0.59.
    for (int i = 0; i < 10; ++i) scene.Tick(0.02f);
    ExpectVec3(button.GetTransform().LocalScale(), Vec3(0.9f));
    EXPECT_EQ(scene.Tweens().ActiveCount(), 0);
}

TEST_F(UIHelpersTest, TheButtonAnimationCanScaleAnotherTarget) {
    eng::GameObject& button = uitest::MakeBox(scene, *canvas, "Button", {0, 0}, {200, 100});
    eng::GameObject& icon = scene.CreateObject("Icon", &button);
    icon.GetTransform().SetLocalScale(Vec3(3));
    auto& anim = button.AddComponent<UIButtonAnimation>();
    // Without a target of its own the component takes the transform of its own object, and does so
    // as soon as it is added.
    EXPECT_EQ(anim.TarTrf, &button.GetTransform());
    eng::GameObject& other = uitest::MakeBox(scene, *canvas, "Other", {0, 500}, {200, 100});
    // Build lets the callback set TarTrf before the component starts up. The captured scale is
    // then the icon's 3 and not the 1 of the object that carries the component.
    scene.Build(
        [&](eng::Scene&, eng::GameObject*) -> eng::GameObject& {
            auto& a = other.AddComponent<UIButtonAnimation>();
            a.TarTrf = &icon.GetTransform();
            return other;
        },
        nullptr);
    EXPECT_EQ(other.GetComponent<UIButtonAnimation>()->OriScale, Vec3(3));
}

TEST_F(UIHelpersTest, AButtonWhoseTargetWasDestroyedScalesNothing) {
    eng::GameObject& button = uitest::MakeBox(scene, *canvas, "Button", {0, 0}, {200, 100});
    eng::GameObject& badge = uitest::MakeBox(scene, *canvas, "Badge", {0, 500}, {50, 50});
    // The button is inactive while the component is added, so the target can be set before the
    // component is first enabled.
    button.SetActive(false);
    auto& anim = button.AddComponent<UIButtonAnimation>();
    anim.TarTrf = &badge.GetTransform();
    button.SetActive(true);
    scene.Destroy(badge);
    // Destroy only marks the badge. This tick ends the frame and frees it, leaving the animation
    // with a target that no longer exists.
    scene.Tick(0.016f);
    // The sanitizer build sees any touch of the freed target.
    uitest::Push(scene, 0, PointerPhase::Down, {540, 960});
    scene.Tick(0.05f);
    uitest::Push(scene, 0, PointerPhase::Up, {540, 960});
    scene.Tick(0.05f);
    anim.SetEnabled(false);
    // No tween may have been started for the lost target, and the button itself must not be scaled
    // in its place.
    EXPECT_EQ(scene.Tweens().ActiveCount(), 0);
    ExpectVec3(button.GetTransform().LocalScale(), Vec3(1));
}

TEST_F(UIHelpersTest, EventForwarderCallsItsActionsWithItsObject) {
    eng::GameObject& go = uitest::MakeBox(scene, *canvas, "Home", {0, 0}, {200, 200});
    UIEventManager& events = UIEventManager::Get(go);
    EXPECT_EQ(&UIEventManager::Get(go), &events) << "binding again reuses the component";
    std::vector<std::string> heard;
    events.OnClick = [&](eng::GameObject& g) { heard.push_back("click " + g.Name()); };
    events.OnDown = [&](eng::GameObject& g) { heard.push_back("down " + g.Name()); };
    // The action clears the slot it is running from, so the forwarder must cope with its callback
    // changing during the call. It also explains why "enter" is heard once although the object is
    // pressed twice.
    events.OnEnter = [&](eng::GameObject&) {
        heard.push_back("enter");
        events.OnEnter = nullptr;  // an action may replace itself
    };
    // Press and release are queued together and handled in order within the one tick, which gives
    // enter, down, click.
    uitest::Push(scene, 0, PointerPhase::Down, {540, 960});
    uitest::Push(scene, 0, PointerPhase::Up, {540, 960});
    scene.Tick(0.016f);
    uitest::Push(scene, 0, PointerPhase::Down, {540, 960});
    uitest::Push(scene, 0, PointerPhase::Up, {540, 960});
    scene.Tick(0.016f);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter", "down Home", "click Home", "down Home", "click Home"}));
}

// An animation that records what it was given and when it was played.
class RecordingAnimation : public AnimationBase {
public:
    // The overrides only count. They never run completedAct or updateAct, so a test decides itself
    // when those are called.
    void Play() override { ++plays; }
    void Pause() override { ++pauses; }
    void Kill() override { ++kills; }
    int plays = 0, pauses = 0, kills = 0;
};

TEST_F(UIHelpersTest, PlayAniStartsOnlyAnimationsOnActiveObjects) {
    eng::GameObject& coin = scene.CreateObject("CoinAni");
    auto& ani = coin.AddComponent<RecordingAnimation>();
    VTransform target;
    target.position = {1, 2, 3};
    int completed = 0, updated = 0;

    coin.SetActive(false);
    // On an inactive object the call returns null and must leave the component untouched. The
    // checks below cover the calls as well as the type, target and callbacks, because a stored
    // callback could otherwise fire in a later play.
    EXPECT_EQ(AnimationExtend::PlayAni(&coin, 5, target, [&] { ++completed; }, [&] { ++updated; }), nullptr);
    AnimationExtend::PauseAni(&coin);
    AnimationExtend::StopAni(&coin);
    // The counters only go up, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(ani.plays + ani.pauses + ani.kills, 0);
    EXPECT_FALSE(ani.aniType.has_value());
    EXPECT_EQ(ani.vTransform.position, Vec3(0));
    EXPECT_FALSE(ani.completedAct);
    EXPECT_FALSE(ani.updateAct);

    coin.SetActive(true);
    EXPECT_EQ(AnimationExtend::PlayAni(&coin, 5, target, [&] { ++completed; }, [&] { ++updated; }), &ani);
    EXPECT_EQ(ani.plays, 1);
    // any_cast throws if the stored value is not an int, so this checks the type as well as the 5.
    EXPECT_EQ(std::any_cast<int>(ani.aniType), 5);
    EXPECT_EQ(ani.vTransform.position, Vec3(1, 2, 3));
    // Called by hand, since the recording animation never ends. This shows that the given
    // callbacks were stored in the right slots.
    ani.completedAct();
    ani.updateAct();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(updated, 1);
    AnimationExtend::PauseAni(&coin);
    AnimationExtend::StopAni(&coin);
    EXPECT_EQ(ani.pauses, 1);
    EXPECT_EQ(ani.kills, 1);

    // A null object and an object without an animation both give null, and null callbacks are
    // accepted.
    EXPECT_EQ(AnimationExtend::PlayAni(nullptr, {}, target, nullptr, nullptr), nullptr);
    eng::GameObject& plain = scene.CreateObject("Plain");
    EXPECT_EQ(AnimationExtend::PlayAni(&plain, {}, target, nullptr, nullptr), nullptr);
}

TEST_F(UIHelpersTest, AnObjectMarkedDestroyedHasNoAnimationToPlay) {
    // A coin flight on a coin that goes at the end of this frame would never complete, and the
    // mask it holds would lock the screen.
    eng::GameObject& coin = scene.CreateObject("CoinAni");
    auto& ani = coin.AddComponent<RecordingAnimation>();
    // The object is only marked here and lives until the frame ends, so ani can still be read
    // below. After the closing Tick it must not be touched.
    scene.Destroy(coin);
    int completed = 0;
    EXPECT_EQ(AnimationExtend::PlayAni(&coin, 5, VTransform{}, [&] { ++completed; }, nullptr), nullptr);
    AnimationExtend::PauseAni(&coin);
    AnimationExtend::StopAni(&coin);
    EXPECT_EQ(ani.plays + ani.pauses + ani.kills, 0);
    EXPECT_FALSE(ani.completedAct);
    EXPECT_FALSE(ani.aniType.has_value());
    scene.Tick(0.016f);
}

TEST_F(UIHelpersTest, DragHintSwingsInSinglePrecisionSteps) {
    eng::GameObject& hint = scene.CreateObject("DragTip");
    auto& tip = hint.AddComponent<DragTipAni>();
    // Euler angles are read back in the range 0 to 360, so a swing to -4 shows as 356. Subtracting
    // 360 from anything above 180 gives the signed angle.
    auto z = [&] {
        const float a = hint.GetTransform().LocalEulerAngles().z;
        return a > 180 ? a - 360 : a;
    };
    // The hint turns by 0.1 degrees a frame, so 40 frames bring it to 4.0. The frame counts here
    // depend on how the float sum rounds, and summing in another way could move the turning point
    // by a frame.
    for (int frame = 1; frame <= 40; ++frame) scene.Tick(0.016f);
    EXPECT_NEAR(z(), 4.0f, 1e-4f);
    const float held = z();
    for (int frame = 41; frame <= 43; ++frame) {
        scene.Tick(0.016f);
        // Compared exactly, because the rotation must stand still while Angle runs past the limit.
        // By frame 43 Angle is 4.1 and the object still shows its held 4.0.
        EXPECT_EQ(z(), held) << "frame " << frame << ", angle " << tip.Angle;
    }
    EXPECT_NEAR(tip.Angle, 4.1f, 1e-5f);
    EXPECT_EQ(tip.RotationDir, -1);
    scene.Tick(0.016f);  // frame 44: back inside the swing
    EXPECT_NEAR(z(), 4.0f, 1e-4f);
    EXPECT_LT(tip.Angle, 4.0f);
    scene.Tick(0.016f);
    EXPECT_NEAR(z(), 3.9f, 1e-4f);
    float lowest = 0, highest = 0;
    // One sweep from 4 to -4 takes 80 steps of 0.1 plus a few frames at the turn. These 255 frames
    // therefore cover the way down and the way back up.
    for (int frame = 46; frame <= 300; ++frame) {
        scene.Tick(0.016f);
        lowest = std::min(lowest, z());
        highest = std::max(highest, z());
    }
    EXPECT_NEAR(lowest, -4.0f, 1e-4f) << "swings down to -4 and never beyond";
    EXPECT_NEAR(highest, 4.0f, 1e-4f);

    // Enabling the hint again must start the swing afresh: angle 0, direction 1 and an upright
    // object.
    hint.SetActive(false);
    hint.SetActive(true);
    EXPECT_EQ(tip.Angle, 0);
    EXPECT_EQ(tip.RotationDir, 1);
    EXPECT_NEAR(z(), 0, 1e-5f);
}

TEST_F(UIHelpersTest, CannedMovesFollowTheirPaths) {
    eng::GameObject& item = scene.CreateObject("Item");
    eng::Transform& t = item.GetTransform();
    constexpr float dt = 0.01f;
    // Ticks until `done` changes (at most `limit` seconds); returns the time it took.
    auto runUntil = [&](int& done, float limit) {
        const int before = done;
        float elapsed = 0;
        while (done == before && elapsed < limit) {
            scene.Tick(dt);
            elapsed += dt;
        }
        return elapsed;
    };

    // LeftToRight from x 100: jumps to −480, then reaches 0 after 0.45 s.
    t.SetLocalPosition({100, 20, 0});
    int done = 0;
    AnimationUtility::LeftToRight(t, [&] { ++done; });
    EXPECT_EQ(t.LocalPosition(), Vec3(-480, 20, 0));
    // Time is seen in whole ticks of 0.01 s, so the tolerance allows for about one tick of delay.
    EXPECT_NEAR(runUntil(done, 1), 0.45f, 0.015f);
    EXPECT_EQ(t.LocalPosition(), Vec3(0, 20, 0));

    // ShakeAnimation passes exactly through up-right, low-left, up-right and ends where it began,
    // after 0.22 s (each leg starts on the frame after the one before it ends).
    t.SetLocalPosition({0, 0, 0});
    AnimationUtility::ShakeAnimation(t, {0, 0, 0}, 10);
    std::vector<Vec3> path;
    float elapsed = 0;
    // No callback is passed to the shake, so its end is seen by the tween count falling to 0. The
    // 1 s cap keeps an endless tween from hanging the test.
    while (scene.Tweens().ActiveCount() > 0 && elapsed < 1) {
        scene.Tick(dt);
        elapsed += dt;
        path.push_back(t.LocalPosition());
    }
    // The index is not reset between corners, so they must be met in this order. The second (10,
    // 10) has to be a new visit after (-10, -10). The comparison is exact, since each leg must
    // land on its corner.
    size_t at = 0;
    for (Vec3 corner : {Vec3(10, 10, 0), Vec3(-10, -10, 0), Vec3(10, 10, 0), Vec3(0, 0, 0)}) {
        while (at < path.size() && path[at] != corner) ++at;
        EXPECT_LT(at, path.size()) << "never reached " << corner.x << "," << corner.y;
    }
    EXPECT_GE(elapsed, 0.22f - 1e-4f);
    // Four legs may each lose up to one tick at the handover, so the shake takes between 0.22 and
    // 0.26 s.
    EXPECT_LE(elapsed, 0.22f + 4 * dt + 1e-4f);
    EXPECT_EQ(t.LocalPosition(), Vec3(0));

    // TagAnimation stops what runs and rises from 40 below.
    AnimationUtility::RightToLeft(t, nullptr);
    scene.Tick(0.1f);
    AnimationUtility::TagAnimation(t, {5, 5, 0}, 0.2f, [&] { ++done; });
    // The starting place is set during the call itself, before any tick: 5 - 40 = -35.
    EXPECT_EQ(t.LocalPosition(), Vec3(5, -35, 0));
    EXPECT_NEAR(runUntil(done, 1), 0.2f, 0.015f);
    EXPECT_EQ(t.LocalPosition(), Vec3(5, 5, 0));

    // DownUpAnimation: up from −800 to 45 (the start action when that starts), settle to exactly 0.
    int started = 0;
    AnimationUtility::DownUpAnimation(t, 0.1f, [&] { ++done; }, [&] { ++started; });
    EXPECT_EQ(t.LocalPosition().y, -800);
    scene.Tick(dt);
    EXPECT_EQ(started, 1);
    float highest = -800;
    // Two completions have been counted so far, from LeftToRight and TagAnimation, so the third
    // ends the loop. The elapsed time still holds the length of the shake, which leaves well over
    // 4 s before the cap.
    while (done == 2 && elapsed < 5) {
        scene.Tick(dt);
        highest = std::max(highest, t.LocalPosition().y);
        elapsed += dt;
    }
    EXPECT_EQ(done, 3);
    // The peak must be met exactly, so the rising leg has to finish on 45 in some frame before the
    // settling leg begins.
    EXPECT_EQ(highest, 45);
    EXPECT_EQ(t.LocalPosition(), Vec3(5, 0, 0));
}

TEST_F(UIHelpersTest, WorldPointsMapOntoTheCanvasAndBack) {
    scene.System<eng::CanvasSystem>().SetScreenSize({720, 1280});  // canvas units are 1.5 pixels
    eng::GameObject& camObject = scene.CreateObject("Main Camera");
    camObject.SetTag("MainCamera");
    auto& cam = camObject.AddComponent<eng::Camera>();
    // The camera's pixel size has to match the screen size set above, because its screen points
    // are compared with canvas positions.
    cam.SetPixelSize({720, 1280});
    camObject.GetTransform().SetPosition({0, 10, -10});
    camObject.GetTransform().SetEulerAngles({30, 0, 0});
    eng::GameObject& managerObject = scene.CreateObject("UIManager");
    // ToolManager is given neither a canvas nor a camera in the calls below. The manager's
    // definition is where this test supplies them.
    managerObject.AddComponent<UIManager>(UIManagerDef{.ShowPreUI = false, .Target2DCanvas = canvas, .ShowCamera = &cam});

    // What the camera looks straight at is the canvas centre.
    const Vec3 ahead = camObject.GetTransform().Position() + camObject.GetTransform().Forward() * 12.0f;
    const Vec2 centre = ToolManager::Instance().WorldPosToRectPosition(ahead);
    EXPECT_NEAR(centre.x, 0, 1e-2f);
    EXPECT_NEAR(centre.y, 0, 1e-2f);

    for (Vec3 p : {Vec3(2, 0, 3), Vec3(-1.5f, 0.5f, 8)}) {
        const Vec2 local = ToolManager::Instance().WorldPosToRectPosition(p);
        const Vec3 screen = cam.WorldToScreenPoint(p);
        // The expected value comes from the camera by another route: take the offset from the
        // screen centre, then divide by 720 / 1080 pixels per canvas unit. A screen x of 540 gives
        // (540 - 360) / (2 / 3) = 270.
        EXPECT_NEAR(local.x, (screen.x - 360) / (720.0f / 1080), 1e-2f);
        EXPECT_NEAR(local.y, (screen.y - 640) / (720.0f / 1080), 1e-2f);
        // Back: the canvas point's world position (screen pixels) seen at the point's depth.
        const Vec3 uiWorld = canvas->GetTransform().TransformPoint(Vec3(local, 0));
        // A canvas point fixes only a ray into the world, so the depth kept in screen.z is needed
        // to get back to the same point.
        ExpectVec3(ToolManager::Instance().UIToWordPosition(uiWorld, screen.z), p, 1e-3f);
    }
}

TEST_F(UIHelpersTest, ParticleListenerHearsTheEndOfAPlay) {
    eng::GameObject& puff = scene.CreateObject("Puff");
    // Starts as a looping system, which would never end by itself, so the listener has to switch
    // looping off.
    auto& particles = puff.AddComponent<eng::ParticleSystem>(eng::ParticleSystemDef{
        .duration = 0.1f, .looping = true, .startLifetimeMin = 0.1f, .startLifetimeMax = 0.1f});
    auto& listener = puff.AddComponent<ParticleSystemListener>();
    int ended = 0;
    listener.ParticleEndCallback = [&] { ++ended; };
    scene.Tick(0.02f);
    EXPECT_FALSE(particles.Looping()) << "made non-looping on its first frame";
    particles.Play();
    // Thirty ticks make 0.6 s, while 0.1 s of emission and 0.1 s of lifetime are over after 0.2 s.
    // The spare time would reveal a callback that fires more than once.
    for (int i = 0; i < 30; ++i) scene.Tick(0.02f);
    EXPECT_EQ(ended, 1);
}

TEST_F(UIHelpersTest, DepthSetterSortsCanvasesAndRenderers) {
    eng::GameObject& badge = uitest::MakeBox(scene, *canvas, "Badge", {0, 0}, {100, 100});
    // IsUI and Order are set inside Build, so they are in place when the component starts up and
    // applies them.
    scene.Build(
        [&](eng::Scene&, eng::GameObject*) -> eng::GameObject& {
            auto& d = badge.AddComponent<UIDepth>();
            d.IsUI = true;
            d.Order = 7;
            return badge;
        },
        nullptr);
    ASSERT_NE(badge.GetComponent<eng::Canvas>(), nullptr);
    EXPECT_EQ(badge.GetComponent<eng::Canvas>()->sortingOrder, 7);
    // Without overrideSorting a nested canvas would follow its parent's order and the 7 would have
    // no effect.
    EXPECT_TRUE(badge.GetComponent<eng::Canvas>()->overrideSorting);
    EXPECT_NE(badge.GetComponent<eng::GraphicRaycaster>(), nullptr);

    eng::GameObject& prop = scene.CreateObject("Prop");
    auto& own = prop.AddComponent<eng::MeshRenderer>();
    eng::GameObject& child = scene.CreateObject("Child", &prop);
    auto& below = child.AddComponent<eng::MeshRenderer>();
    eng::GameObject& off = scene.CreateObject("Off", &prop);
    auto& hidden = off.AddComponent<eng::MeshRenderer>();
    // Switched off before the depth component is added, so its renderer is already inactive when
    // the order is handed down.
    off.SetActive(false);
    scene.Build(
        [&](eng::Scene&, eng::GameObject*) -> eng::GameObject& {
            prop.AddComponent<UIDepth>().Order = 3;
            return prop;
        },
        nullptr);
    EXPECT_EQ(own.SortingOrder(), 3);
    EXPECT_EQ(below.SortingOrder(), 3);
    EXPECT_EQ(hidden.SortingOrder(), 0) << "inactive descendants keep theirs";
}

// The overrides are empty, so what the test sees comes from the base class's own showing, hiding
// and position code.
class TestScrollItem : public UIScrollComponent {
public:
    void Load(eng::GameObject*) override {}
    void RefleshItem(int, eng::Vec3) override {}
    void RefleshSelf() override {}
    void Animation(float, std::function<void()>) override {}
};

TEST_F(UIHelpersTest, ScrollItemsShowAndHideTheirRectangle) {
    // A plain local object and not a scene component, so the test has to hand it the rectangle
    // itself.
    TestScrollItem item;
    item.Show();  // no rectangle yet: nothing
    EXPECT_FALSE(item.IsShow);
    EXPECT_EQ(item.YPosition(), 0);
    eng::GameObject& row = uitest::MakeBox(scene, *canvas, "Row", {30, -40}, {100, 50});
    item.ThisRect = row.GetComponent<eng::RectTransform>();
    // The position is read from the row's rectangle, whose place on the canvas is (30, -40).
    EXPECT_EQ(item.XPosition(), 30);
    EXPECT_EQ(item.YPosition(), -40);
    item.Hide();
    EXPECT_FALSE(row.ActiveSelf());
    item.Show();
    EXPECT_TRUE(item.IsShow);
    EXPECT_TRUE(row.ActiveSelf());
}

}  // namespace
