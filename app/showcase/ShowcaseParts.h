#pragma once
// The pieces the showcase is made of (one builder each), and its small behaviours.

#include <vector>

#include "app/showcase/Showcase.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class LineRenderer;
class MeshRenderer;
class Rigidbody;
class ParticleSystem;
class Animator;
class Material;
}  // namespace eng

namespace Showcase {

eng::Camera& BuildCamera(eng::Scene& scene);
void BuildLane(eng::Scene& scene);
// Reference units (one per colour, idle) and the walking crowd.
void BuildCrowd(eng::Scene& scene, int crowd, ShowcaseInfo& info);
// A unit of a colour and size class at a place, facing `yaw` degrees, in a state.
eng::GameObject& MakeUnit(eng::Scene& scene, const char* color, const char* sizeClass, eng::Vec3 at, float yaw,
                          const char* state);
void BuildDice(eng::Scene& scene, bool physics);
void BuildProps(eng::Scene& scene);
void BuildHud(eng::Scene& scene, ShowcaseInfo& info);

// Walks its object forward along the lane at `speed`, back to the start past the end.
class Walker : public eng::Component {
public:
    float speed = 1.0f;
    float startZ = 1.0f;
    float endZ = 13.0f;
    void Update() override;
};

// Throws its dice in turn from the player's end, showing the next throw's path and landing mark.
class DiceThrower : public eng::Component {
public:
    std::vector<eng::Rigidbody*> dice;
    eng::LineRenderer* path = nullptr;
    eng::GameObject* marker = nullptr;
    float interval = 1.6f;
    void Start() override;
    void Update() override;

private:
    void PlanNext();
    float timer_ = 0;
    size_t next_ = 0;
    eng::Vec3 from_{0}, velocity_{0};
    std::vector<eng::Vec3> points_;
};

// Plays a cloud puff in a unit colour somewhere on the lane now and then, spins coins, and lets
// the boss's blood run down and refill.
class Ambience : public eng::Component {
public:
    std::vector<eng::ParticleSystem*> puffs;
    std::vector<eng::GameObject*> coins;
    eng::Material* bossFill = nullptr;
    void Update() override;

private:
    float puffTimer_ = 0.3f;
    size_t nextPuff_ = 0;
};

}  // namespace Showcase
