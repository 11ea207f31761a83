#pragma once
// A triangle mesh kept on the CPU: positions, normals, texture coordinates, vertex colours and, for
// skinned meshes, one bone index per vertex (rigid skinning: each vertex follows one bone). Meshes
// are generated in code (MeshBuilder) and shared through MeshPtr; the GLES backend uploads a mesh
// the first time it draws it and again whenever Version() changes. Units are engine units; the
// winding of front faces is clockwise seen from outside, as in a left-handed world.
//
// Vertex colours multiply the material colour. For opaque shadings (Lit, Unlit) a vertex colour's
// alpha is a tint mask instead of a transparency: 1 lets the material colour tint the vertex fully,
// 0 keeps the vertex colour as it is (a figure's white eyes stay white on every team colour).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Color.h"

namespace eng {

struct Bounds {
    Vec3 min{0};
    Vec3 max{0};
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
};

class Mesh {
public:
    explicit Mesh(std::string name = "");

    const std::string& Name() const { return name_; }
    // Unique for the life of the process (GPU caches key on it, never on the address).
    uint64_t Id() const { return id_; }

    // Every per-vertex list is either empty or as long as `positions`; indices come in threes.
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;
    std::vector<uint8_t> bones;
    std::vector<uint32_t> indices;

    int VertexCount() const { return static_cast<int>(positions.size()); }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    // Lists of the wrong length or indices out of range; "" when the mesh is well formed.
    std::string Problem() const;
    // Recomputes the bounds and bumps the version; call after editing the lists.
    void MarkChanged();
    const Bounds& GetBounds() const { return bounds_; }
    uint64_t Version() const { return version_; }

private:
    std::string name_;
    uint64_t id_;
    Bounds bounds_;
    uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace eng
