// The art made in code: well-formed meshes, dice whose pips match their side values, the size
// classes' scales, the clips the rig answers to, and the library's sharing and naming.

#include <gtest/gtest.h>

#include "engine/core/DevLog.h"
#include "engine/core/Scene.h"
#include "game/art/ArtLibrary.h"
#include "game/art/DiceArt.h"
#include "game/art/Palette.h"
#include "game/art/PropArt.h"
#include "game/art/StickmanArt.h"
#include "tests/support/Fixture.h"

namespace {

using eng::Vec3;

class ArtTest : public dl::test::Fixture {
protected:
    eng::Scene scene;
};

TEST_F(ArtTest, EveryMeshIsWellFormed) {
    auto& art = scene.System<ArtLibrary>();
    const eng::MeshPtr meshes[] = {art.StickmanMesh(), art.BossMesh(), art.GroundTile(false), art.GroundTile(true),
                                   art.WallMesh(), art.StandMesh(), art.ChestMesh(), art.CoinMesh(), art.BloodBarMesh(),
                                   art.BloodBarFrameMesh(), art.LandingMarkerMesh(), art.ProgressRingMesh(), art.WaterMesh()};
    for (const auto& m : meshes) {
        SCOPED_TRACE(m->Name());
        EXPECT_EQ(m->Problem(), "");
        EXPECT_GT(m->TriangleCount(), 0);
    }
    // The figure: 1 tall on y = 0, one bone index per vertex, none beyond the rig.
    const auto& stickman = *art.StickmanMesh();
    EXPECT_NEAR(stickman.GetBounds().min.y, 0.0f, 0.02f);
    EXPECT_NEAR(stickman.GetBounds().max.y, 1.0f, 0.02f);
    ASSERT_EQ(stickman.bones.size(), stickman.positions.size());
    for (uint8_t b : stickman.bones) EXPECT_LT(b, art.StickmanRig()->BoneCount());
}

// Counts pip-coloured triangles whose centres lie on each face of a die (the pip discs).
std::array<int, 6> PipDiscsPerFace(const eng::Mesh& m, eng::Color pip) {
    const Vec3 normals[6] = {{0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};
    std::array<int, 6> tris{};
    for (int t = 0; t < m.TriangleCount(); ++t) {
        const uint32_t i0 = m.indices[t * 3], i1 = m.indices[t * 3 + 1], i2 = m.indices[t * 3 + 2];
        if (!(m.colors[i0] == pip)) continue;
        const Vec3 c = (m.positions[i0] + m.positions[i1] + m.positions[i2]) / 3.0f;
        for (int f = 0; f < 6; ++f)
            if (glm::dot(c, normals[f]) > 0.5f) ++tris[static_cast<size_t>(f)];
    }
    return tris;
}

TEST_F(ArtTest, DicePipsMatchTheirSideValues) {
    // A classic die: the one pip is red and larger, the others dark; 20 triangles per pip disc.
    const std::array<int, 6> values = {1, 6, 2, 5, 3, 4};
    auto die = DiceArt::MakeMesh(values, DieStyle::Classic);
    EXPECT_EQ(die->Problem(), "");
    const auto dark = PipDiscsPerFace(*die, Palette::Pip);
    const auto red = PipDiscsPerFace(*die, Palette::PipRed);
    for (size_t f = 0; f < 6; ++f) {
        SCOPED_TRACE(f);
        if (values[f] == 1) {
            EXPECT_EQ(red[f], 20);
            EXPECT_EQ(dark[f], 0);
        } else {
            EXPECT_EQ(dark[f], values[f] * 20);
        }
    }
    // Another order of values moves the pips with it.
    auto other = DiceArt::MakeMesh({6, 1, 5, 2, 4, 3}, DieStyle::Classic);
    EXPECT_EQ(PipDiscsPerFace(*other, Palette::Pip)[0], 6 * 20);
}

TEST_F(ArtTest, PipLayoutsForEveryValue) {
    std::array<eng::Vec2, 9> at{};
    for (int v = 1; v <= 6; ++v) EXPECT_EQ(DiceArt::PipLayout(v, at), v);
    EXPECT_EQ(DiceArt::PipLayout(0, at), 0);
    EXPECT_EQ(DiceArt::PipLayout(9, at), 9);
    EXPECT_EQ(DiceArt::StyleFor("AnimalDice_Pig"), DieStyle::Pig);
    EXPECT_EQ(DiceArt::StyleFor("Anything"), DieStyle::Classic);
}

TEST_F(ArtTest, SizeClassesScaleWithTheirNominalSize) {
    struct Case {
        const char* text;
        float nominal;
        float scale;  // half a unit per nominal size: "Stickman_x1.5" stands 0.75 tall beside a 0.5 die
    };
    const Case cases[] = {
        {"Stickman_x1", 1, 0.5f},    {"Stickman_x1.5", 1.5f, 0.75f},
        {"Stickman_x2", 2, 1.0f},    {"Stickman_x2.5", 2.5f, 1.25f},
        {"Stickman_x3", 3, 1.5f},    {"Stickman_x3.5", 3.5f, 1.75f},
        {"Stickman_x4", 4, 2.0f},    {"Stickman_x4.5", 4.5f, 2.25f},
        {"Stickman_x5", 5, 2.5f},    {"", 1, 0.5f},
        {"Stickman_xx", 1, 0.5f},    {"Stickman_x-2", 1, 0.5f},
        {"Stickman_x2.5b", 1, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(StickmanArt::NominalSize(c.text), c.nominal);
        EXPECT_FLOAT_EQ(StickmanArt::ScaleFor(c.text), c.scale);
    }
}

TEST_F(ArtTest, TheRigPosesEveryStateAndEachClipMovesTheFigure) {
    auto rig = StickmanArt::MakeRig();
    EXPECT_EQ(rig->BoneCount(), StickmanArt::BoneCount);
    eng::Pose rest;
    std::array<eng::Mat4, eng::kMaxBones> m{};
    for (const char* state : {"idle", "walk", "run", "cheer", "attack"}) {
        SCOPED_TRACE(state);
        ASSERT_NE(rig->FindClip(state), nullptr);
        // Somewhere in the clip, the right hand is away from where it hangs at rest.
        float moved = 0;
        for (float t : {0.1f, 0.3f, 0.6f, 0.85f}) {
            eng::Pose p;
            rig->Evaluate(state, t, p);
            rig->Skin(p, m);
            const Vec3 hand(0.18f, 0.39f, 0.01f);
            moved = std::max(moved, glm::length(Vec3(m[StickmanArt::LowerArmR] * eng::Vec4(hand, 1)) - hand));
        }
        EXPECT_GT(moved, 0.005f);
    }
    // Cheering raises the hands above the head.
    eng::Pose cheer;
    rig->Evaluate("cheer", 0.25f, cheer);
    rig->Skin(cheer, m);
    EXPECT_GT((m[StickmanArt::LowerArmL] * eng::Vec4(-0.18f, 0.39f, 0.01f, 1)).y, 0.9f);
}

TEST_F(ArtTest, TheLibrarySharesAndNamesItsMaterials) {
    auto& art = scene.System<ArtLibrary>();
    for (auto colour : ArtLibrary::kTeamColors) {
        EXPECT_EQ(art.StickmanMaterial(colour)->Name(), colour);
        EXPECT_EQ(art.StickmanMaterial(colour), art.StickmanMaterial(colour));
        EXPECT_EQ(art.StandMaterial(colour)->Name(), "Stand_" + std::string(colour));
    }
    EXPECT_EQ(art.StickmanMaterial("Blue")->GetColor(), Palette::Blue);
    EXPECT_EQ(art.StickmanMesh(), art.StickmanMesh());
    EXPECT_EQ(art.DieMesh("PlayerDice", {1, 6, 2, 5, 3, 4}), art.DieMesh("PlayerDice", {1, 6, 2, 5, 3, 4}));
    EXPECT_NE(art.DieMesh("PlayerDice", {1, 6, 2, 5, 3, 4}), art.DieMesh("LuckyDice", {1, 6, 2, 5, 3, 4}));
    // Each fill material is its own, so two bars show two values.
    auto a = ArtLibrary::MakeFillMaterial("A", Palette::Blood, 0.2f), b = ArtLibrary::MakeFillMaterial("B", Palette::Blood);
    EXPECT_FLOAT_EQ(a->GetFloat("_Fill"), 0.2f);
    EXPECT_FLOAT_EQ(b->GetFloat("_Fill"), 1.0f);
    EXPECT_EQ(a->GetShading(), eng::Shading::FillBar);
}

TEST_F(ArtTest, AnUnknownColourIsADevLogErrorAndWhite) {
    auto& art = scene.System<ArtLibrary>();
    EXPECT_EQ(art.StickmanMaterial("Purple")->GetColor(), eng::Color::White());
    EXPECT_TRUE(eng::DevLog::Contains("\"Purple\" is not a team colour", eng::LogLevel::Error));
    bool found = true;
    Palette::TeamColor("red", &found);  // colour texts are exact
    EXPECT_FALSE(found);
}

}  // namespace
