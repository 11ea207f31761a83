/*
 * Builds the figure's two meshes and the rig that moves them, and turns a size class text into a
 * scale. Mesh code ties each shape to a bone, while the rig gives that bone a parent and a rest
 * position; for arms and legs both use the same joint constants, so a limb turns about the end of
 * its capsule. The clip functions are handed to the rig, and each fills a pose from a time t whose
 * cycle runs from 0 to 1, setting just the bones it moves.
 */
#include "game/art/StickmanArt.h"

#include <charconv>
#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "game/art/Palette.h"

namespace StickmanArt {

namespace {

using eng::Vec3;

// Joint positions of the rest pose, in mesh units (1 tall).
const Vec3 kHips{0, 0.47f, 0};
const Vec3 kChest{0, 0.58f, 0};
const Vec3 kHead{0, 0.76f, 0};
const Vec3 kShoulderL{-0.15f, 0.71f, 0}, kShoulderR{0.15f, 0.71f, 0};
const Vec3 kElbowL{-0.175f, 0.54f, 0}, kElbowR{0.175f, 0.54f, 0};
const Vec3 kHipL{-0.075f, 0.46f, 0}, kHipR{0.075f, 0.46f, 0};
const Vec3 kKneeL{-0.08f, 0.25f, 0}, kKneeR{0.08f, 0.25f, 0};

constexpr float kTau = 6.28318530718f;

eng::Quat Pitch(float degrees) { return eng::AngleAxis(degrees, {1, 0, 0}); }
// A negative roll moves a hanging limb towards -x, the figure's left arm side, so left and right
// limbs take opposite signs to spread outwards.
eng::Quat Roll(float degrees) { return eng::AngleAxis(degrees, {0, 0, 1}); }
eng::Quat Yaw(float degrees) { return eng::AngleAxis(degrees, {0, 1, 0}); }
// Swinging a limb forward (towards +z) is a negative pitch for a limb hanging down.
eng::Quat Swing(float degreesForward) { return Pitch(-degreesForward); }

// Head hangs from Chest, so its opposite pitch cancels the chest's and the face stays level. At t
// = 0.25 the chest pitches by 2 degrees, the head by -2, and both arms stand 9 degrees out.
void Idle(float t, eng::Pose& p) {
    const float s = std::sin(t * kTau);
    p.rotation[Chest] = Pitch(2.0f * s);
    p.rotation[Head] = Pitch(-2.0f * s);
    p.rotation[UpperArmL] = Roll(-7.0f - 2.0f * s);
    p.rotation[UpperArmR] = Roll(7.0f + 2.0f * s);
    p.rotation[LowerArmL] = Swing(8);
    p.rotation[LowerArmR] = Swing(8);
    p.offset = {0, 0.006f * s, 0};
}

// The shared cycle behind Walk and Run. The thighs swing in opposition, and each arm swings
// against the leg on its own side. With Walk's numbers at t = 0.25, s is 1: the left thigh is 30
// degrees forward and the right 30 back, while the left arm is 28 back and the right 28 forward.
void Stride(float t, eng::Pose& p, float legSwing, float kneeBend, float armSwing, float elbow, float lean, float bounce) {
    const float s = std::sin(t * kTau);
    const float c = std::cos(t * kTau);
    p.rotation[Hips] = Yaw(6.0f * s);
    // Chest inherits the yaw of Hips, so -10 on top of 6 leaves the shoulders turned about 4
    // degrees against the hips.
    p.rotation[Chest] = Pitch(lean) * Yaw(-10.0f * s);
    p.rotation[ThighL] = Swing(legSwing * s);
    p.rotation[ThighR] = Swing(-legSwing * s);
    // The knee bends while the leg comes forward, straight while it pushes.
    p.rotation[ShinL] = Swing(-kneeBend * std::fmax(0.0f, -c));
    p.rotation[ShinR] = Swing(-kneeBend * std::fmax(0.0f, c));
    // The right-hand factor applies first: the arm swings, then the roll tilts that whole swing
    // away from the body.
    p.rotation[UpperArmL] = Roll(-8) * Swing(-armSwing * s);
    p.rotation[UpperArmR] = Roll(8) * Swing(armSwing * s);
    p.rotation[LowerArmL] = Swing(elbow);
    p.rotation[LowerArmR] = Swing(elbow);
    // The absolute value gives two rises per cycle, one for each step.
    p.offset = {0, bounce * std::fabs(s), 0};
}

// The arguments after the pose are leg swing, knee bend, arm swing, elbow bend and lean in
// degrees, then the bounce in mesh units.
void Walk(float t, eng::Pose& p) { Stride(t, p, 30, 35, 28, 20, 4, 0.025f); }
void Run(float t, eng::Pose& p) { Stride(t, p, 50, 70, 55, 75, 14, 0.05f); }

// An arm hangs at 0 and points straight up at 180, so the upper arms wave between 135 and 165
// degrees, and the forearms add up to 10 more in the same direction. The absolute sine makes two
// hops per clip, with the knees tucked most at the top of each.
void Cheer(float t, eng::Pose& p) {
    const float s = std::sin(t * kTau * 2);  // two waves per clip
    const float jump = std::fabs(std::sin(t * kTau));
    p.rotation[UpperArmL] = Roll(-150.0f - 15.0f * s);
    p.rotation[UpperArmR] = Roll(150.0f + 15.0f * s);
    p.rotation[LowerArmL] = Roll(-10.0f * s);
    p.rotation[LowerArmR] = Roll(10.0f * s);
    p.rotation[Head] = Pitch(-8);
    p.rotation[ThighL] = Roll(-4) * Swing(10 * jump);
    p.rotation[ThighR] = Roll(4) * Swing(10 * jump);
    p.rotation[ShinL] = Swing(-20 * jump);
    p.rotation[ShinR] = Swing(-20 * jump);
    p.offset = {0, 0.12f * jump, 0};
}

// A negative punch draws back and a positive one strikes. At t = 0.2 it is -0.5: the arm is 10
// degrees back and the elbow bent by 60. At t = 0.7 it is 1: the arm is 85 degrees forward, the
// elbow straight, and the chest's negative yaw brings the right shoulder forward.
void Attack(float t, eng::Pose& p) {
    // Wind up, then a punch with the right arm.
    const float punch = t < 0.4f ? -t / 0.4f : std::sin((t - 0.4f) / 0.6f * 3.14159f);
    p.rotation[Chest] = Yaw(-20.0f * punch) * Pitch(6);
    p.rotation[UpperArmR] = Swing(85.0f * std::fmax(punch, 0.0f) - 20.0f * std::fmax(-punch, 0.0f));
    p.rotation[LowerArmR] = Swing(60.0f * (1.0f - std::fmax(punch, 0.0f)));
    p.rotation[UpperArmL] = Roll(-10) * Swing(30);
    p.rotation[LowerArmL] = Swing(80);
    p.rotation[ThighL] = Swing(15);
    p.rotation[ThighR] = Swing(-15);
}

}  // namespace

namespace {
// Declared ahead so the two mesh makers can call it; unnamed namespaces in one source file are the
// same namespace, so the definition further down matches.
void BuildFigure(eng::MeshBuilder& b);
}

eng::MeshPtr MakeMesh() {
    eng::MeshBuilder b("Stickman");
    BuildFigure(b);
    return b.Build();
}

eng::MeshPtr MakeBossMesh() {
    eng::MeshBuilder b("BossStickman");
    BuildFigure(b);
    b.SetBone(Head);
    b.SetColor(Palette::Gold.WithAlpha(0));
    b.Cylinder({0, 0.96f, 0}, 0.12f, 0.07f, 16, true);
    for (int i = 0; i < 5; ++i) {
        // Five spikes stand 72 degrees apart on a ring of radius 0.095, inside the band's 0.12.
        // The second one, i = 1, lands near x 0.029, z 0.090.
        const float a = i * 6.28318f / 5;
        b.Cone({0.095f * std::cos(a), 1.02f, 0.095f * std::sin(a)}, 0.04f, 0.1f, 8);
    }
    b.SetColor(Palette::PipRed.WithAlpha(0));
    b.Sphere({0, 1.0f, 0.125f}, 0.025f, 8, 6);
    return b.Build();
}

namespace {
// Neighbouring limb capsules share a joint as their end point, so their round ends overlap and a
// rigid bend opens no gap. Bone and colour stay set for the shapes that follow, so the order of
// calls matters.
void BuildFigure(eng::MeshBuilder& b) {
    const eng::Color body = eng::Color::White();  // tinted by the team material
    b.SetColor(body);
    b.SetBone(Hips).Capsule({0, 0.44f, 0}, {0, 0.52f, 0}, 0.105f, 10, 2);
    b.SetBone(Chest).Capsule({0, 0.52f, 0}, {0, 0.66f, 0}, 0.115f, 10, 2);
    b.SetBone(Head).Sphere({0, 0.86f, 0}, 0.145f, 14, 9);
    b.SetBone(UpperArmL).Capsule(kShoulderL, kElbowL, 0.048f, 7, 2);
    b.SetBone(LowerArmL).Capsule(kElbowL, {-0.18f, 0.39f, 0.01f}, 0.046f, 7, 2);
    b.SetBone(UpperArmR).Capsule(kShoulderR, kElbowR, 0.048f, 7, 2);
    b.SetBone(LowerArmR).Capsule(kElbowR, {0.18f, 0.39f, 0.01f}, 0.046f, 7, 2);
    b.SetBone(ThighL).Capsule(kHipL, kKneeL, 0.058f, 7, 2);
    b.SetBone(ShinL).Capsule(kKneeL, {-0.08f, 0.05f, 0.0f}, 0.056f, 7, 2);
    b.SetBone(ThighR).Capsule(kHipR, kKneeR, 0.058f, 7, 2);
    b.SetBone(ShinR).Capsule(kKneeR, {0.08f, 0.05f, 0.0f}, 0.056f, 7, 2);
    // Eyes: white, untinted (alpha 0 is the tint mask), with dark pupils, on the face (+z).
    b.SetBone(Head);
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 dir = glm::normalize(Vec3(side * 0.38f, 0.12f, 1.0f));
        // The eye's centre lies just inside the head's radius of 0.145. Along dir the eye reaches
        // 0.138 + 0.036 = 0.174 and the pupil 0.138 + 0.024 + 0.018 = 0.180, so the pupil stands
        // out in front of the white.
        const Vec3 eye = Vec3(0, 0.86f, 0) + dir * 0.138f;
        b.SetColor(Palette::Eye.WithAlpha(0));
        b.Sphere(eye, 0.036f, 8, 5);
        b.SetColor(Palette::Pupil.WithAlpha(0));
        b.Sphere(eye + dir * 0.024f, 0.018f, 6, 4);
    }
}
}  // namespace

// Positions are places in the mesh, not offsets from the parent. Each parent has a lower index
// than its children, and a new Bone value needs its own entry here, since the vector is sized by
// BoneCount.
eng::RigPtr MakeRig() {
    std::vector<eng::RigBone> bones(BoneCount);
    bones[Hips] = {"Hips", -1, kHips};
    bones[Chest] = {"Chest", Hips, kChest};
    bones[Head] = {"Head", Chest, kHead};
    bones[UpperArmL] = {"UpperArm.L", Chest, kShoulderL};
    bones[LowerArmL] = {"LowerArm.L", UpperArmL, kElbowL};
    bones[UpperArmR] = {"UpperArm.R", Chest, kShoulderR};
    bones[LowerArmR] = {"LowerArm.R", UpperArmR, kElbowR};
    bones[ThighL] = {"Thigh.L", Hips, kHipL};
    bones[ShinL] = {"Shin.L", ThighL, kKneeL};
    bones[ThighR] = {"Thigh.R", Hips, kHipR};
    bones[ShinR] = {"Shin.R", ThighR, kKneeR};
    auto rig = std::make_shared<eng::Rig>("Stickman", std::move(bones));
    rig->AddClip("idle", Idle);
    rig->AddClip("walk", Walk);
    rig->AddClip("run", Run);
    rig->AddClip("cheer", Cheer);
    rig->AddClip("attack", Attack);
    return rig;
}

// The last "_x" counts, and the rest of the text must be one number: "Stickman_x2.5" gives 2.5,
// while "Stickman_x2.5b", "Stickman_x" and "Stickman_x0" all give 1.
float NominalSize(std::string_view sizeClass) {
    const size_t x = sizeClass.rfind("_x");
    if (x == std::string_view::npos) return 1.0f;
    std::string_view number = sizeClass.substr(x + 2);
    float value = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec != std::errc() || end != number.data() + number.size() || value <= 0) return 1.0f;
    return value;
}

// "Stickman_x2.5" gives 1.25, and a text without a usable number gives 0.5.
float ScaleFor(std::string_view sizeClass) { return NominalSize(sizeClass) * SizeUnit; }

}  // namespace StickmanArt
