#pragma once
// The scene's renderer service: it knows every enabled renderer, line, particle system and camera
// (they register themselves while enabled and active in the hierarchy), steps the particle systems,
// and hands the frame to its backend after LateUpdate and the deferred destroys. Made on first use
// with the null backend; the app swaps in the GLES backend when it has a window.
//
//   auto& world = scene.System<eng::RenderWorld>();
//   world.SetBackend(platform.MakeRenderBackend());
//
// Lighting is one soft directional light plus ambient, the same for every camera.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Color.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderBackend.h"

namespace eng {

class Scene;
class Camera;
class MeshRenderer;
class SkinnedMeshRenderer;
class LineRenderer;
class ParticleSystem;

struct LightSettings {
    Vec3 direction = glm::normalize(Vec3(-0.35f, -1.0f, 0.45f));  // the way the light travels
    Color color = Color(1.0f, 0.97f, 0.92f);
    Color ambient = Color(0.52f, 0.56f, 0.66f);
    float shadowStrength = 0.42f;  // darkness of blob shadows
    float groundHeight = 0;        // blob shadows lie at this height
    float fogStart = 30;           // distance haze towards the camera's background colour
    float fogEnd = 90;
};

class RenderWorld : public SceneSystem {
public:
    explicit RenderWorld(Scene& scene);
    ~RenderWorld() override;

    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& Backend() { return *backend_; }
    Scene& GetScene() const { return scene_; }

    // Drawable size in pixels (set by the platform on start and on every resize).
    Vec2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 size) { screenSize_ = size; }

    LightSettings& Light() { return light_; }
    const LightSettings& Light() const { return light_; }

    // The camera tagged "MainCamera", else the enabled camera of lowest depth, else null.
    Camera* MainCamera() const;

    const std::vector<Camera*>& Cameras() const { return cameras_; }
    const std::vector<MeshRenderer*>& MeshRenderers() const { return meshes_; }
    const std::vector<SkinnedMeshRenderer*>& SkinnedRenderers() const { return skinned_; }
    const std::vector<LineRenderer*>& Lines() const { return lines_; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return particles_; }

    // 2D layer sources (the UI canvas), painted in OverlayOrder() as it was when added; a source
    // must remove itself before it is destroyed.
    void AddOverlay(OverlaySource* source);
    void RemoveOverlay(OverlaySource* source);
    // Rebuilt from the sources during each render step of a drawing backend.
    const DrawList2D& Overlay() const { return overlay_; }

    // Steps particles (and notifies stopped ones), then poses, the 2D layer and the backend.
    void OnRender() override;
    RenderStats Stats() const { return backend_->LastStats(); }

    // Registration, called by the components themselves.
    void Add(Camera& c);
    void Remove(Camera& c);
    void Add(MeshRenderer& r);
    void Remove(MeshRenderer& r);
    void Add(SkinnedMeshRenderer& r);
    void Remove(SkinnedMeshRenderer& r);
    void Add(LineRenderer& r);
    void Remove(LineRenderer& r);
    void Add(ParticleSystem& p);
    void Remove(ParticleSystem& p);
    // Room kept in a kind's list for every one of its renderers that exists (awake), drawn or
    // not: `change` is +1 when one is made, -1 when it goes. Pooled objects switched back on then
    // never grow a list in play, however many come on at once.
    void KeepRoom(const MeshRenderer& r, int change);
    void KeepRoom(const SkinnedMeshRenderer& r, int change);
    void KeepRoom(const ParticleSystem& p, int change);

private:
    void StepParticles(float dt);

    Scene& scene_;
    std::unique_ptr<RenderBackend> backend_;
    Vec2 screenSize_{540, 960};
    LightSettings light_;
    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> meshes_;
    std::vector<SkinnedMeshRenderer*> skinned_;
    std::vector<LineRenderer*> lines_;
    std::vector<ParticleSystem*> particles_;
    std::vector<ParticleSystem*> stopped_;  // scratch for one step's notifications
    std::vector<OverlaySource*> overlays_;
    DrawList2D overlay_;
    size_t meshRoom_ = 0, skinnedRoom_ = 0, particleRoom_ = 0;  // renderers of each kind that exist
};

}  // namespace eng
