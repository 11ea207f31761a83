#pragma once
// Builds meshes in code out of simple solids: boxes, bevelled boxes, spheres, cylinders, cones,
// capsules, discs and quads. Each solid is placed by the builder's current transform and takes its
// current colour and bone index, so one mesh can hold a whole figure in several colours and, for a
// rig, the bone each part follows. Solids are flat-shaded unless `smooth` is asked for. Triangles
// are wound clockwise seen from outside (the front faces of a left-handed world).
//
//   MeshBuilder b("Coin");
//   b.SetColor(Color::Hex(0xffc83d));
//   b.Cylinder({0, 0, 0}, 0.5f, 0.1f, 24);
//   MeshPtr coin = b.Build();

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Color.h"
#include "engine/render/Mesh.h"

namespace eng {

class MeshBuilder {
public:
    explicit MeshBuilder(std::string name);

    MeshBuilder& SetColor(Color c) { color_ = c; return *this; }
    MeshBuilder& SetBone(int bone) { bone_ = static_cast<uint8_t>(bone); useBones_ = true; return *this; }
    // Placement applied to every solid added from now on (identity at the start).
    MeshBuilder& SetTransform(const Mat4& m);
    MeshBuilder& ResetTransform() { return SetTransform(Mat4(1)); }

    // One triangle, turned so that its face points away from `inside`.
    void Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside);
    // An axis-aligned box.
    void Box(Vec3 center, Vec3 size);
    // A box whose edges and corners are cut at `bevel` (a die).
    void BevelBox(Vec3 center, Vec3 size, float bevel);
    void Sphere(Vec3 center, float radius, int segments = 12, int rings = 8, bool smooth = true);
    // Upright cylinder standing on `base`, axis +y.
    void Cylinder(Vec3 base, float radius, float height, int segments = 16, bool smooth = false);
    // Upright cone standing on `base`, tip at base + (0, height, 0).
    void Cone(Vec3 base, float radius, float height, int segments = 16);
    // A capsule whose axis runs from `a` to `b`.
    void Capsule(Vec3 a, Vec3 b, float radius, int segments = 10, int rings = 4);
    // A flat disc facing `normal`, `segments` sided.
    void Disc(Vec3 center, float radius, Vec3 normal = {0, 1, 0}, int segments = 24);
    // A flat ring between two radii facing `normal`; u runs 0..1 around it (from the in-plane axis
    // nearest +z, turning towards +x), v from the inner edge (0) to the outer (1), so a fill
    // material can show an arc.
    void Ring(Vec3 center, float inner, float outer, Vec3 normal = {0, 1, 0}, int segments = 48);
    // A rectangle in the xy plane facing -z (towards a camera that looks along +z), uv 0..1.
    void Quad(Vec3 center, Vec2 size);

    MeshPtr Build();
    int VertexCount() const { return static_cast<int>(mesh_->positions.size()); }

private:
    // Adds a vertex through the current transform.
    uint32_t Vertex(Vec3 p, Vec3 n, Vec2 uv);
    // A flat triangle (face normal) wound away from `inside`, in local (untransformed) space.
    void FlatTri(Vec3 a, Vec3 b, Vec3 c, Vec3 inside, Vec2 ua = {0, 0}, Vec2 ub = {0, 0}, Vec2 uc = {0, 0});
    // A triangle with given normals, wound so the face points along the normals.
    void SmoothTri(Vec3 a, Vec3 b, Vec3 c, Vec3 na, Vec3 nb, Vec3 nc);

    MeshPtr mesh_;
    Mat4 transform_{1};
    glm::mat3 normalMatrix_{1};
    Color color_ = Color::White();
    uint8_t bone_ = 0;
    bool useBones_ = false;
};

}  // namespace eng
