// Dice thrown from the player's end under physics, the dotted path of the next throw and where it
// will land. Without physics the dice simply rest on the lane.

#include <algorithm>

#include "app/showcase/ShowcaseParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtLibrary.h"

namespace Showcase {

namespace {

struct DieKind {
    const char* name;
    std::array<int, 6> values;
};
// In each row the neighbouring values pair up to 7, as in 1+6, 2+5, 3+4.
constexpr DieKind kKinds[] = {{"PlayerDice", {1, 6, 2, 5, 3, 4}},          {"AnimalDice_Cow", {1, 6, 2, 5, 3, 4}},
                              {"AnimalDice_Pig", {2, 5, 1, 6, 4, 3}},      {"PlantDice_Sunflower", {1, 6, 3, 4, 2, 5}},
                              {"PlantDice_Cactus", {3, 4, 2, 5, 1, 6}},    {"LuckyDice", {6, 1, 5, 2, 4, 3}}};
// Used to plan the arc. A thrown die keeps to the dotted path only as far as the physics world
// pulls with the same strength.
constexpr float kGravity = 9.81f;
constexpr float kFlight = 0.9f;  // seconds in the air

}  // namespace

// Plans first, so that Update has a start point and velocity ready when the short first delay runs
// out.
void DiceThrower::Start() {
    PlanNext();
    timer_ = 0.2f;
}

void DiceThrower::PlanNext() {
    auto& rnd = GetScene().GetRandom();
    from_ = {rnd.Range(-1.0f, 1.0f), 1.3f, 0.9f};
    const eng::Vec3 to{rnd.Range(-2.0f, 2.0f), 0.25f, rnd.Range(4.0f, 9.0f)};
    velocity_ = (to - from_) / kFlight;
    // Solves to.y = from.y + v*t - g*t*t/2 for v, replacing the straight-line y from the line
    // above. With heights 1.3 and 0.25 and t = 0.9 that is (-1.05 + 3.973) / 0.9, about 3.25
    // upwards.
    velocity_.y = (to.y - from_.y + 0.5f * kGravity * kFlight * kFlight) / kFlight;
    if (path) {
        points_.clear();
        // 25 points, both ends included: i = 0 is the start and i = 24 is t = 0.9, the landing
        // point.
        for (int i = 0; i <= 24; ++i) {
            const float t = kFlight * i / 24.0f;
            points_.push_back(from_ + velocity_ * t + eng::Vec3(0, -0.5f * kGravity * t * t, 0));
        }
        path->SetPositions(points_);
    }
    if (marker) marker->GetTransform().SetPosition({to.x, 0, to.z});
}

void DiceThrower::Update() {
    const float dt = GetScene().GetTime().deltaTime;
    if (path) path->SetDotOffset(path->DotOffset() + dt * 0.6f);  // the dots crawl along the path
    timer_ -= dt;
    // The empty check also protects the modulo below from dividing by zero.
    if (timer_ > 0 || dice.empty()) return;
    timer_ = interval;
    eng::Rigidbody* die = dice[next_];
    // Dice are reused in turn, so with six of them a die is picked up again on the sixth throw
    // after its last.
    next_ = (next_ + 1) % dice.size();
    auto& rnd = GetScene().GetRandom();
    // Position and velocity come from the plan already on show; only the rotation and spin are
    // drawn now. Planning again before this point would send the die off the path the player sees.
    die->GetTransform().SetPosition(from_);
    die->GetTransform().SetEulerAngles({rnd.Range(0.0f, 360.0f), rnd.Range(0.0f, 360.0f), 0});
    die->SetKinematic(false);
    die->SetVelocity(velocity_);
    die->SetAngularVelocity({rnd.Range(-12.0f, 12.0f), rnd.Range(-12.0f, 12.0f), rnd.Range(-12.0f, 12.0f)});
    // A die that has settled since its last throw may be asleep in the physics world.
    die->WakeUp();
    PlanNext();
}

void BuildDice(eng::Scene& scene, bool physics) {
    auto& art = scene.System<ArtLibrary>();
    auto& holder = scene.CreateObject("Dice");
    auto& thrower = holder.AddComponent<DiceThrower>();
    // k spaces the row: x runs from cell 0.4 to 0.4 + 5 * 0.85 = 4.65, and each die is turned 20
    // degrees more than the one before.
    int k = 0;
    for (const DieKind& kind : kKinds) {
        auto& die = scene.CreateObject(kind.name, &holder);
        die.SetLayer(9);
        die.GetTransform().SetLocalScale(eng::Vec3(0.5f));
        // Resting in a row across the lane until thrown.
        die.GetTransform().SetPosition(ShowcaseLane::Cell(0.4f + k * 0.85f, 10.8f) + eng::Vec3(0, 0.25f, 0));
        die.GetTransform().SetEulerAngles({0, 20.0f * k, 0});
        auto& r = die.AddComponent<eng::MeshRenderer>(art.DieMesh(kind.name, kind.values), art.DieMaterial());
        r.SetBlobShadow(0.9f);
        if (physics) {
            die.AddComponent<eng::BoxCollider>();
            auto& body = die.AddComponent<eng::Rigidbody>(eng::RigidbodyDef{
                .mass = 0.2f, .angularDrag = 0.1f, .friction = 0.5f, .restitution = 0.25f,
                .ccdMotionThreshold = 0.12f, .ccdSweptSphereRadius = 0.2f, .linearSleepingThreshold = 0.1f,
                .angularSleepingThreshold = 0.2f, .deactivationTime = 0.3f});
            thrower.dice.push_back(&body);
        }
        ++k;
    }
    if (!physics) thrower.SetEnabled(false);

    auto& pathObj = scene.CreateObject("AimPath", &holder);
    auto& path = pathObj.AddComponent<eng::LineRenderer>();
    path.SetDotted(true, 0.32f);
    path.SetWidth(0.16f);
    path.SetColors(eng::Color::Hex(0x2f8cff, 0.95f), eng::Color::Hex(0x2f8cff, 0.55f));
    // The path and marker must be set before the hand-made Start below, since PlanNext skips
    // whichever is null.
    thrower.path = &path;

    auto& marker = scene.CreateObject("LandingMarker", &holder);
    marker.AddComponent<eng::MeshRenderer>(art.LandingMarkerMesh(), art.MarkerMaterial());
    thrower.marker = &marker;
    if (!physics) {
        // Still show a path and a mark: plan once by hand.
        thrower.Start();
    }
}

}  // namespace Showcase
