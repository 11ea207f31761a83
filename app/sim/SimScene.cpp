/*
 * Builds a physics scene with one endless dice thrower and a crowd of walking capsules, and later
 * reads their counts back. BuildSimScene lays the lane, wires the thrower to its dice pool and
 * places the walkers; from then on the scene drives the components, with ThrowBot running as a
 * coroutine and Walker moving in FixedUpdate. ReportSimScene finds both groups by the object names
 * "Thrower" and "Crowd", so those names must stay the same in the two functions. Placement,
 * walking directions and throws all draw from the scene's one random generator, so an extra draw
 * anywhere shifts the ones after it.
 */
#include "app/sim/SimScene.h"

#include <array>
#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LaneTestScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/dice/DiceTemplates.h"
#include "game/dice/GameDice.h"
#include "game/dice/PlayerDiceCache.h"
#include "game/flow/CoroutineMgr.h"
#include "game/scene/SceneMgr.h"

namespace {

constexpr int kWalkers = 400;
constexpr float kLaneLength = 40.0f;

// Throws the player's die across the aim range, one throw after another, the way a player who
// never stops would, and keeps count of what the dice said.
class ThrowBot : public eng::Component {
public:
    PlayerDiceCache* pool = nullptr;
    // Indexed by the face itself, 1 to 6; index 0 stays unused.
    std::array<int, 7> faces{};
    int throws = 0;
    int results = 0;
    // Sum of scene time from throw to result, divided by `results` only in the report.
    double settleSeconds = 0;

    void Start() override { StartCoroutine(Throwing()); }
    bool WantsFrameCalls() const override { return false; }

private:
    // One pass is one throw: take a free die, show it, roll it and wait for its result, so this
    // bot never has two dice rolling at once. Without a pool or a free die the routine ends for
    // good and is not tried again.
    eng::Routine Throwing() {
        eng::Random& rnd = GetScene().GetRandom();
        for (;;) {
            GameDice* die = pool ? pool->GetFreeDice() : nullptr;
            if (!die) co_return;
            die->Init({0, 0, 0});
            die->Show(nullptr);
            co_yield eng::WaitForSeconds{0.3f};  // the hand shows the die before the throw
            // The aim range of the preview: up to 9 units/s along the lane, 3 up, a little sideways.
            const eng::Vec3 velocity{rnd.Range(-1.5f, 1.5f), rnd.Range(1.0f, 3.0f), rnd.Range(3.0f, 9.0f)};
            // Lives in the coroutine's frame, so the reference in the callback stays valid while
            // the routine is suspended. The pass cannot end before the callback has set it, but a
            // call after that would write to a dead variable.
            bool done = false;
            const double thrownAt = GetScene().GetTime().time;
            ++throws;
            die->Roll(
                velocity,
                [this, &done, thrownAt](int value, eng::Vec3) {
                    // A value outside 1 to 6 still counts as a result, so the faces may add up to
                    // less than `results`, and the index never leaves the array.
                    if (value >= 1 && value <= 6) ++faces[value];
                    ++results;
                    settleSeconds += GetScene().GetTime().time - thrownAt;
                    done = true;
                },
                [] {});
            // If the result never came, the routine would wait here and throw no more.
            co_yield eng::WaitUntil{[&done] { return done; }};
        }
    }
};

// A stand-in crowd until the stickmen arrive: units that walk up and down the lane on character
// controllers, into each other and into the dice.
class Walker : public eng::Component {
public:
    float speed = 2.0f;
    float direction = 1.0f;
    int hits = 0;

    void Start() override {
        controller_ = GetComponent<eng::CharacterController>();
        direction = GetScene().GetRandom().Range(0, 2) == 0 ? 1.0f : -1.0f;
    }
    void FixedUpdate() override {
        if (!controller_) return;
        // Turns at fixed ends: with a lane of 40 the walker goes back above z = 18 and forward
        // again below z = -16, two units short of the thrower at -18. In between it keeps its
        // direction.
        const float z = GetTransform().Position().z;
        if (z > kLaneLength / 2 - 2) direction = -1;
        if (z < -kLaneLength / 2 + 4) direction = 1;
        controller_->SimpleMove({0, 0, speed * direction});
    }
    void OnControllerColliderHit(const eng::ControllerColliderHit&) override { ++hits; }

private:
    eng::CharacterController* controller_ = nullptr;
};

// Counts the object itself and everything below it, whether active or not.
int CountObjects(const eng::GameObject& o) {
    int n = 1;
    for (const auto& c : o.Children()) n += CountObjects(*c);
    return n;
}

}  // namespace

void BuildSimScene(eng::Scene& scene) {
    scene.System<eng::PhysicsWorld>();
    eng::LaneTestScene::Build(scene, {.width = 10.0f, .length = kLaneLength});
    scene.CreateObject("CoroutineMgr").AddComponent<CoroutineMgr>();
    scene.CreateObject("SceneMgr").AddComponent<SceneMgr>();

    DiceTemplates::Register(scene.GetTemplates());
    eng::GameObject& holder = scene.CreateObject("Templates");
    holder.SetActive(false);
    eng::GameObject* playerDie = DiceTemplates::MakeTemplateObject(scene, DiceTemplates::PlayerDice, holder);

    eng::GameObject& thrower = scene.CreateObject("Thrower");
    thrower.GetTransform().SetPosition({0, 1, -kLaneLength / 2 + 2});
    // Off while it is put together and on only once the pool has its die and the bot its pool: a
    // routine that started with a null `pool` would end at once and nothing would be thrown.
    thrower.SetActive(false);
    auto& pool = thrower.AddComponent<PlayerDiceCache>();
    pool.Dice = playerDie;
    thrower.AddComponent<ThrowBot>().pool = &pool;
    thrower.SetActive(true);

    eng::GameObject& crowd = scene.CreateObject("Crowd");
    eng::Random& rnd = scene.GetRandom();
    // Each walker draws x, z and then its speed. Braced lists are evaluated from left to right, so
    // the order is fixed and one seed gives the same crowd.
    for (int i = 0; i < kWalkers; ++i) {
        eng::GameObject& o = scene.CreateObject("Walker", &crowd);
        o.GetTransform().SetPosition({rnd.Range(-4.0f, 4.0f), 0.0f, rnd.Range(-14.0f, 18.0f)});
        // A centre at 0.4, half the height of 0.8, puts the capsule's foot at the object's origin,
        // which stands at y = 0.
        o.AddComponent<eng::CharacterController>(eng::CharacterControllerDef{.radius = 0.2f, .height = 0.8f,
                                                                               .center = {0, 0.4f, 0}});
        o.AddComponent<Walker>().speed = rnd.Range(1.5f, 3.0f);
    }
}

SimReport ReportSimScene(eng::Scene& scene) {
    SimReport r;
    r.name = "dice lane";
    for (const auto& root : scene.Roots()) r.objects += CountObjects(*root);
    r.liveComponents = scene.LiveComponentCount();
    // Remains the detail when the scene has no thrower or the thrower has no bot.
    char text[256] = "no thrower";
    if (eng::GameObject* thrower = scene.Find("Thrower"))
        if (auto* bot = thrower->GetComponent<ThrowBot>()) {
            long hits = 0;
            if (eng::GameObject* crowd = scene.Find("Crowd"))
                for (const auto& c : crowd->Children())
                    if (auto* w = c->GetComponent<Walker>()) hits += w->hits;
            std::snprintf(text, sizeof text,
                          "throws %d, results %d (1:%d 2:%d 3:%d 4:%d 5:%d 6:%d), mean %.2f s from throw to result, "
                          "%d walkers, %ld walker hits",
                          bot->throws, bot->results, bot->faces[1], bot->faces[2], bot->faces[3], bot->faces[4],
                          bot->faces[5], bot->faces[6], bot->results ? bot->settleSeconds / bot->results : 0.0,
                          kWalkers, hits);
        }
    r.detail = text;
    return r;
}
