#pragma once
// The scene's shared art: every mesh, rig and material the game draws, made in code the first time
// it is asked for and shared from then on (so a thousand units of one colour are one instanced draw).
// One library per scene: scene.System<ArtLibrary>().
//
// Materials are named the way the game finds them: team materials after the colour text ("Red"),
// stand materials "Stand_" + colour text. A colour text that is not a team colour is a dev-log error
// naming it, and the white material.

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/SceneSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rig.h"
#include "game/art/DiceArt.h"

namespace eng {
class Scene;
}

class ArtLibrary : public eng::SceneSystem {
public:
    static constexpr std::array<std::string_view, 4> kTeamColors = {"Red", "Green", "Blue", "Yellow"};

    explicit ArtLibrary(eng::Scene&) {}

    const eng::MeshPtr& StickmanMesh();
    const eng::MeshPtr& BossMesh();
    const eng::RigPtr& StickmanRig();
    // "Red", "Green", "Blue", "Yellow": lit team materials named after the text.
    const eng::MaterialPtr& StickmanMaterial(std::string_view colorText);
    // "Stand_Red" ...: the stand colour for a colour text.
    const eng::MaterialPtr& StandMaterial(std::string_view colorText);

    // A die mesh for a die template name, with its side values (+y, −y, +z, −z, +x, −x).
    const eng::MeshPtr& DieMesh(std::string_view templateName, const std::array<int, 6>& values);
    // The white material every die shares (dice colours are in their meshes).
    const eng::MaterialPtr& DieMaterial();

    const eng::MeshPtr& GroundTile(bool dark);
    const eng::MeshPtr& WallMesh();
    const eng::MeshPtr& StandMesh();
    const eng::MeshPtr& ChestMesh();
    const eng::MeshPtr& CoinMesh();
    const eng::MeshPtr& BloodBarMesh();
    const eng::MeshPtr& BloodBarFrameMesh();
    const eng::MeshPtr& LandingMarkerMesh();
    const eng::MeshPtr& ProgressRingMesh();
    const eng::MeshPtr& WaterMesh();

    // White lit material for fixed-colour props (their colours live in their meshes).
    const eng::MaterialPtr& PropMaterial();
    // A new FillBar material (each bar needs its own "_Fill"): `color` filled, dimmed beyond.
    static eng::MaterialPtr MakeFillMaterial(std::string name, eng::Color color, float fill = 1.0f);
    // Soft transparent blue (the landing marker), readable on the light ground.
    const eng::MaterialPtr& MarkerMaterial();
    // Unlit material for the water and blood-bar frames.
    const eng::MaterialPtr& FlatMaterial();

private:
    const eng::MaterialPtr& Named(std::unordered_map<std::string, eng::MaterialPtr>& map, std::string name, eng::Color color);

    eng::MeshPtr stickman_, boss_, groundLight_, groundDark_, wall_, stand_, chest_, coin_, bar_, barFrame_, marker_, ring_, water_;
    eng::RigPtr rig_;
    eng::MaterialPtr die_, prop_, markerMat_, flat_;
    std::unordered_map<std::string, eng::MaterialPtr> teamMats_, standMats_;
    std::unordered_map<std::string, eng::MeshPtr> dice_;
};
