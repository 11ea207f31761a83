#pragma once
// Draws one mesh with one material at its object's world placement (position, rotation, scale).
// Many renderers that share the same mesh and material are drawn with one instanced call.

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace eng {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh_(std::move(mesh)) { SetSharedMaterial(std::move(material)); }

    const MeshPtr& GetMesh() const { return mesh_; }
    void SetMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

protected:
    void Register(RenderWorld& world) override;
    void Unregister(RenderWorld& world) override;
    void KeepRoom(RenderWorld& world, int change) override;

private:
    MeshPtr mesh_;
};

}  // namespace eng
