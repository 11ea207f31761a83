/*
 * Makes each piece of art on its first request and returns the cached one afterwards. Single
 * meshes sit in member slots filled through Lazy, coloured materials in maps filled through Named,
 * and dice in a map keyed by template name and side values. Most getters return references into
 * this storage, so those must not outlive the library. MakeFillMaterial caches nothing and gives a
 * new material at each call.
 */
#include "game/art/ArtLibrary.h"

#include "engine/core/DevLog.h"
#include "game/art/Palette.h"
#include "game/art/PropArt.h"
#include "game/art/StickmanArt.h"

namespace {
// Built by appending: GCC 12 warns falsely (-Wrestrict) about chains of string + at -O2.
std::string NotATeamColour(std::string_view colorText, const char* what) {
    std::string text = "\"";
    text += colorText;
    text += "\" is not a team colour; ";
    text += what;
    return text;
}

// An empty slot is the only sign that a piece is still to be made, so a factory that returned null
// would be called again at the next request.
template <class F> const eng::MeshPtr& Lazy(eng::MeshPtr& slot, F make) {
    if (!slot) slot = make();
    return slot;
}
}  // namespace

const eng::MeshPtr& ArtLibrary::StickmanMesh() { return Lazy(stickman_, StickmanArt::MakeMesh); }
const eng::MeshPtr& ArtLibrary::BossMesh() { return Lazy(boss_, StickmanArt::MakeBossMesh); }

const eng::RigPtr& ArtLibrary::StickmanRig() {
    if (!rig_) rig_ = StickmanArt::MakeRig();
    return rig_;
}

const eng::MaterialPtr& ArtLibrary::Named(std::unordered_map<std::string, eng::MaterialPtr>& map, std::string name,
                                          eng::Color color) {
    // The colour counts only when the name is new; a later call with the same name and another
    // colour gets the first material. The returned reference survives later insertions, because an
    // unordered_map does not move its elements when it grows.
    auto it = map.find(name);
    if (it == map.end()) it = map.emplace(name, eng::Material::Make(name, color)).first;
    return it->second;
}

const eng::MaterialPtr& ArtLibrary::StickmanMaterial(std::string_view colorText) {
    bool found = false;
    eng::Color c = Palette::TeamColor(colorText, &found);
    if (!found) {
        eng::DevLog::Error("art", NotATeamColour(colorText, "the unit is drawn white"));
        // All unknown texts share the one "White" entry, and the error is logged at each request,
        // not just the first.
        return Named(teamMats_, "White", eng::Color::White());
    }
    return Named(teamMats_, std::string(colorText), c);
}

const eng::MaterialPtr& ArtLibrary::StandMaterial(std::string_view colorText) {
    bool found = false;
    eng::Color c = Palette::TeamColor(colorText, &found);
    if (!found) eng::DevLog::Error("art", NotATeamColour(colorText, "the stand is drawn white"));
    std::string name = "Stand_";
    name += colorText;
    // An unknown text keeps its own name here: "Pink" gives a white material called "Stand_Pink",
    // since TeamColor returns white when it finds nothing.
    return Named(standMats_, std::move(name), c);
}

const eng::MeshPtr& ArtLibrary::DieMesh(std::string_view templateName, const std::array<int, 6>& values) {
    std::string key(templateName);
    // Values 1 to 6 on "LuckyDice" give "LuckyDice:1:2:3:4:5:6". The colons keep 1, 12 apart from
    // 11, 2, and the same values in another order make another mesh.
    for (int v : values) {
        key += ':';
        key += std::to_string(v);
    }
    auto it = dice_.find(key);
    if (it == dice_.end()) it = dice_.emplace(key, DiceArt::MakeMesh(values, DiceArt::StyleFor(templateName))).first;
    return it->second;
}

const eng::MaterialPtr& ArtLibrary::DieMaterial() {
    if (!die_) die_ = eng::Material::Make("Dice", eng::Color::White());
    return die_;
}

const eng::MeshPtr& ArtLibrary::GroundTile(bool dark) {
    // Lazy calls its factory without arguments, so the lambdas supply the flag; each shade has its
    // own slot.
    return dark ? Lazy(groundDark_, [] { return PropArt::GroundTile(true); })
                : Lazy(groundLight_, [] { return PropArt::GroundTile(false); });
}
const eng::MeshPtr& ArtLibrary::WallMesh() { return Lazy(wall_, PropArt::Wall); }
const eng::MeshPtr& ArtLibrary::StandMesh() { return Lazy(stand_, PropArt::SpawnStand); }
const eng::MeshPtr& ArtLibrary::ChestMesh() { return Lazy(chest_, PropArt::Chest); }
const eng::MeshPtr& ArtLibrary::CoinMesh() { return Lazy(coin_, PropArt::Coin); }
const eng::MeshPtr& ArtLibrary::BloodBarMesh() { return Lazy(bar_, PropArt::BloodBar); }
const eng::MeshPtr& ArtLibrary::BloodBarFrameMesh() { return Lazy(barFrame_, PropArt::BloodBarFrame); }
const eng::MeshPtr& ArtLibrary::LandingMarkerMesh() { return Lazy(marker_, PropArt::LandingMarker); }
const eng::MeshPtr& ArtLibrary::ProgressRingMesh() { return Lazy(ring_, PropArt::ProgressRing); }
const eng::MeshPtr& ArtLibrary::WaterMesh() { return Lazy(water_, [] { return PropArt::Water(200); }); }

const eng::MaterialPtr& ArtLibrary::PropMaterial() {
    if (!prop_) prop_ = eng::Material::Make("Props", eng::Color::White());
    return prop_;
}

eng::MaterialPtr ArtLibrary::MakeFillMaterial(std::string name, eng::Color color, float fill) {
    auto m = eng::Material::Make(std::move(name), color, eng::Shading::FillBar);
    m->SetFloat("_Fill", fill);
    return m;
}

const eng::MaterialPtr& ArtLibrary::MarkerMaterial() {
    if (!markerMat_) markerMat_ = eng::Material::Make("Marker", Palette::Blue.WithAlpha(0.6f), eng::Shading::Transparent);
    return markerMat_;
}

const eng::MaterialPtr& ArtLibrary::FlatMaterial() {
    if (!flat_) flat_ = eng::Material::Make("Flat", eng::Color::White(), eng::Shading::Unlit);
    return flat_;
}
