/*
 * A physics test derives from PhysicsTest, builds objects in its scene with the helpers, advances
 * time with Step and then reads what the recorder components gathered. Ground and Die are built on
 * Box, while Unit carries a character controller in place of a box collider. Contacts arrive while
 * the scene ticks, so a recorder has to be attached before the steps whose contacts a test counts.
 */
#pragma once
// A scene with a physics world, and components that record what the contact hooks receive.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "tests/support/Fixture.h"

namespace dl::test {

// Records every contact hook its object receives.
class ContactRecorder : public eng::Component {
public:
    std::vector<eng::Collision> collisions;
    // Holds the address passed to the hook without owning it, so an entry is good only while that
    // collider exists.
    std::vector<eng::Collider*> triggers;
    std::vector<eng::ControllerColliderHit> hits;

    void OnCollisionEnter(const eng::Collision& c) override { collisions.push_back(c); }
    void OnTriggerEnter(eng::Collider& c) override { triggers.push_back(&c); }
    void OnControllerColliderHit(const eng::ControllerColliderHit& h) override { hits.push_back(h); }
    bool WantsFrameCalls() const override { return false; }

    int HitsOn(const eng::GameObject& o) const {
        int n = 0;
        // A match adds 1 and anything else 0; objects are compared by address, so two with the
        // same name stay distinct.
        for (const auto& h : hits) n += h.gameObject == &o;
        return n;
    }
    int CollisionsWith(const eng::GameObject& o) const {
        int n = 0;
        for (const auto& c : collisions) n += c.gameObject == &o;
        return n;
    }
};

// Walks its controller at a fixed velocity every physics step, as the stickmen do.
class Walker : public eng::Component {
public:
    eng::Vec3 velocity{0, 0, 0};
    void FixedUpdate() override { GetComponent<eng::CharacterController>()->SimpleMove(velocity); }
};

class PhysicsTest : public Fixture {
protected:
    static constexpr float kStep = 0.02f;

    eng::Scene scene{7};
    eng::PhysicsWorld& World() { return scene.System<eng::PhysicsWorld>(); }
    // Runs `n` frames of exactly one physics step each.
    void Step(int n = 1) {
        // Step(50) therefore simulates 50 * 0.02 = 1 second.
        for (int i = 0; i < n; ++i) scene.Tick(kStep);
    }

    eng::GameObject& Box(const char* name, eng::Vec3 pos, eng::Vec3 size, int layer = 0) {
        eng::GameObject& o = scene.CreateObject(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(pos);
        o.AddComponent<eng::BoxCollider>(size);
        return o;
    }
    // One unit thick and centred at y = -0.5, so the top face lies at y = 0 and a die of edge 0.5
    // rests with its centre at 0.25.
    eng::GameObject& Ground(int layer = 0) { return Box("Ground", {0, -0.5f, 0}, {50, 1, 50}, layer); }
    eng::GameObject& Die(const char* name, eng::Vec3 pos, eng::RigidbodyDef def = {}, int layer = 9) {
        eng::GameObject& o = Box(name, pos, {0.5f, 0.5f, 0.5f}, layer);
        o.AddComponent<eng::Rigidbody>(def);
        return o;
    }
    eng::GameObject& Unit(const char* name, eng::Vec3 feet, float radius = 0.25f, float height = 1.0f,
                          int layer = 0) {
        eng::GameObject& o = scene.CreateObject(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(feet);
        // Raising the centre by half the height puts the controller's bottom at the object's
        // position: a height of 1 spans 0 to 1 above `feet`.
        o.AddComponent<eng::CharacterController>(
            eng::CharacterControllerDef{.radius = radius, .height = height, .center = {0, height * 0.5f, 0}});
        return o;
    }
};

}  // namespace dl::test
