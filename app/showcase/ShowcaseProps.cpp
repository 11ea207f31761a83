// Props and effects: a chest with spinning coins beside it, the crowned boss with its blood bar, a
// spawn progress ring under the middle stand, and cloud puffs in unit colours.

#include <cmath>

#include "app/showcase/ShowcaseParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/art/ArtLibrary.h"
#include "game/art/EffectArt.h"
#include "game/art/Palette.h"
#include "game/art/StickmanArt.h"

namespace Showcase {

void Ambience::Update() {
    auto& scene = GetScene();
    const float dt = scene.GetTime().deltaTime;
    const float t = static_cast<float>(scene.GetTime().time);
    for (size_t i = 0; i < coins.size(); ++i) coins[i]->GetTransform().SetEulerAngles({0, t * 140.0f + i * 40.0f, 0});
    if (bossFill) bossFill->SetFloat("_Fill", 0.55f + 0.4f * std::cos(t * 0.7f));
    puffTimer_ -= dt;
    if (puffTimer_ <= 0 && !puffs.empty()) {
        puffTimer_ = 0.45f;
        eng::ParticleSystem* p = puffs[nextPuff_];
        nextPuff_ = (nextPuff_ + 1) % puffs.size();
        auto& rnd = scene.GetRandom();
        p->GetTransform().SetPosition(ShowcaseLane::Cell(rnd.Range(0.5f, 4.5f), rnd.Range(3.0f, 11.0f)) + eng::Vec3(0, 0.3f, 0));
        p->Play();
    }
}

void BuildProps(eng::Scene& scene) {
    auto& art = scene.System<ArtLibrary>();
    auto& props = scene.CreateObject("Props");
    auto& ambience = props.AddComponent<Ambience>();

    auto& chest = scene.CreateObject("Chest", &props);
    chest.GetTransform().SetPosition(ShowcaseLane::Cell(4.6f, 12.2f));
    chest.GetTransform().SetEulerAngles({0, 200, 0});
    chest.GetTransform().SetLocalScale(eng::Vec3(0.8f));
    chest.AddComponent<eng::MeshRenderer>(art.ChestMesh(), art.PropMaterial()).SetBlobShadow(0.8f);
    for (int i = 0; i < 3; ++i) {
        auto& coin = scene.CreateObject("CoinObj", &props);
        coin.GetTransform().SetPosition(ShowcaseLane::Cell(3.4f + i * 0.45f, 11.2f - i * 0.3f) + eng::Vec3(0, 0.45f, 0));
        coin.GetTransform().SetLocalScale(eng::Vec3(0.42f));
        coin.AddComponent<eng::MeshRenderer>(art.CoinMesh(), art.PropMaterial()).SetBlobShadow(0.5f);
        ambience.coins.push_back(&coin);
    }

    // The boss: a crowned x5 figure at the far end, punching, with its blood bar over its head.
    auto& boss = MakeUnit(scene, "Red", "Stickman_x5", ShowcaseLane::Cell(2.5f, 12.0f), 180, "attack");
    boss.SetName("Boss");
    boss.FindChild("Body")->GetComponent<eng::SkinnedMeshRenderer>()->SetMesh(art.BossMesh());
    auto& bar = scene.CreateObject("BloodBar", &props);
    bar.GetTransform().SetPosition(ShowcaseLane::Cell(2.5f, 12.0f) + eng::Vec3(0, 3.2f, 0));
    // Face the camera: the bar's front (−z) turned towards where the camera looks from.
    if (auto* cam = scene.System<eng::RenderWorld>().MainCamera())
        bar.GetTransform().SetRotation(cam->GetTransform().Rotation());
    bar.GetTransform().SetLocalScale({1.6f, 1.6f, 1});
    auto& fill = bar.AddComponent<eng::MeshRenderer>(art.BloodBarMesh(), ArtLibrary::MakeFillMaterial("BossBlood", Palette::Blood, 0.8f));
    ambience.bossFill = fill.SharedMaterial().get();
    auto& frame = scene.CreateObject("Frame", &bar);
    frame.AddComponent<eng::MeshRenderer>(art.BloodBarFrameMesh(), art.FlatMaterial());

    // Spawn progress under the middle stand.
    auto& ring = scene.CreateObject("SpawnProgress", &props);
    ring.GetTransform().SetPosition({0, 0.08f, 0.75f});
    ring.GetTransform().SetLocalScale(eng::Vec3(1.25f));
    ring.AddComponent<eng::MeshRenderer>(art.ProgressRingMesh(), ArtLibrary::MakeFillMaterial("FillMat", Palette::Yellow, 0.65f));

    // Puffs, two of each colour.
    const char* colours[4] = {"Red", "Green", "Blue", "Yellow"};
    for (int i = 0; i < 8; ++i) {
        auto& puff = scene.CreateObject(std::string("Cloud_") + colours[i % 4], &props);
        puff.GetTransform().SetLocalScale(eng::Vec3(1.2f));
        ambience.puffs.push_back(&puff.AddComponent<eng::ParticleSystem>(EffectArt::CloudPuff(colours[i % 4])));
    }
}

}  // namespace Showcase
