#include "engine/render/Renderer.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"

namespace eng {

Material& Renderer::GetMaterial() {
    if (!ownsMaterial_) {
        material_ = material_ ? material_->Clone() : Material::Make("Default", Color::White());
        ownsMaterial_ = true;
    }
    return *material_;
}

void Renderer::Awake() { KeepRoom(GetScene().System<RenderWorld>(), 1); }

void Renderer::OnEnable() { Register(GetScene().System<RenderWorld>()); }

void Renderer::OnDisable() {
    // At scene teardown the world may already be gone; then there is nothing to leave.
    if (auto* world = GetScene().FindSystem<RenderWorld>()) Unregister(*world);
}

void Renderer::OnDestroy() {
    if (auto* world = GetScene().FindSystem<RenderWorld>()) KeepRoom(*world, -1);
}

}  // namespace eng
