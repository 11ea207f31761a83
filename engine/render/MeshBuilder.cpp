/*
 * Builds a mesh from simple shapes, each broken into triangles that pass through FlatTri or
 * SmoothTri and end in Vertex. Vertex applies the current transform, colour and bone at the moment
 * a corner is added, so these must be set before the shape they are meant for. Every triangle gets
 * three vertices of its own, and the shapes leave winding to the two triangle methods. Build then
 * merges equal vertices, updates the bounds and hands the mesh over, leaving an empty one for the
 * next shape.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace eng {

MeshBuilder::MeshBuilder(std::string name) : mesh_(std::make_shared<Mesh>(std::move(name))) {}

MeshBuilder& MeshBuilder::SetTransform(const Mat4& m) {
    transform_ = m;
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale: with
    // scale (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), which Vertex then brings to unit
    // length.
    normalMatrix_ = glm::transpose(glm::inverse(glm::mat3(m)));
    return *this;
}

uint32_t MeshBuilder::Vertex(Vec3 p, Vec3 n, Vec2 uv) {
    Mesh& m = *mesh_;
    m.positions.push_back(Vec3(transform_ * Vec4(p, 1)));
    Vec3 wn = normalMatrix_ * n;
    float len = glm::length(wn);
    // A normal of zero length has no direction to keep, so it becomes straight up instead of a
    // division by zero.
    m.normals.push_back(len > 0 ? wn / len : Vec3(0, 1, 0));
    m.uvs.push_back(uv);
    m.colors.push_back(color_);
    if (useBones_) {
        // Vertices added before the first SetBone follow bone 0.
        m.bones.resize(m.positions.size() - 1, 0);
        // If the sixth vertex is the first with a bone, the resize above adds five zeros before
        // this push; once the lists are in step it changes nothing.
        m.bones.push_back(bone_);
    }
    return static_cast<uint32_t>(m.positions.size() - 1);
}

// Adds one triangle whose corners share the face normal. `inside` is a point behind the face, in
// the same untransformed space as the corners, and settles which way it faces. For (0,0,0),
// (1,0,0), (0,1,0) the cross product points to +z; with `inside` at (0,0,1) the dot product is
// negative, so b and c swap and the face looks to -z.
void MeshBuilder::FlatTri(Vec3 a, Vec3 b, Vec3 c, Vec3 inside, Vec2 ua, Vec2 ub, Vec2 uc) {
    Vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    if (len < 1e-12f) return;  // degenerate (a pole of a sphere, say)
    n /= len;
    // Clockwise from outside means cross(b - a, c - a) points outwards; swap when it does not.
    if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0) {
        std::swap(b, c);
        std::swap(ub, uc);
        n = -n;
    }
    uint32_t i0 = Vertex(a, n, ua), i1 = Vertex(b, n, ub), i2 = Vertex(c, n, uc);
    mesh_->indices.insert(mesh_->indices.end(), {i0, i1, i2});
}

// Here the corner normals stand in for an inside point: their sum shows which way is out. They are
// stored as given, so they must point outwards, and a swapped corner takes its normal along.
void MeshBuilder::SmoothTri(Vec3 a, Vec3 b, Vec3 c, Vec3 na, Vec3 nb, Vec3 nc) {
    Vec3 face = glm::cross(b - a, c - a);
    if (glm::length(face) < 1e-12f) return;
    if (glm::dot(face, na + nb + nc) < 0) {
        std::swap(b, c);
        std::swap(nb, nc);
    }
    uint32_t i0 = Vertex(a, na, {0, 0}), i1 = Vertex(b, nb, {0, 0}), i2 = Vertex(c, nc, {0, 0});
    mesh_->indices.insert(mesh_->indices.end(), {i0, i1, i2});
}

void MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside) { FlatTri(a, b, c, inside); }

void MeshBuilder::Box(Vec3 center, Vec3 size) {
    const Vec3 h = size * 0.5f;
    // Each face as four corners; uv spans the face.
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        const Vec3 n = axes[axis];
        const Vec3 u = axes[(axis + 1) % 3];
        const Vec3 v = axes[(axis + 2) % 3];
        for (float sgn : {-1.0f, 1.0f}) {
            // n has a single 1, so h * n keeps just the half size along this axis and c0 is the
            // centre of the face. du and dv reach its edges in the same way.
            Vec3 c0 = center + n * (h * n) * sgn;
            Vec3 du = u * (h * u), dv = v * (h * v);
            Vec3 p00 = c0 - du - dv, p10 = c0 + du - dv, p11 = c0 + du + dv, p01 = c0 - du + dv;
            FlatTri(p00, p10, p11, center, {0, 0}, {1, 0}, {1, 1});
            FlatTri(p00, p11, p01, center, {0, 0}, {1, 1}, {0, 1});
        }
    }
}

void MeshBuilder::BevelBox(Vec3 center, Vec3 size, float bevel) {
    const Vec3 h = size * 0.5f;
    // The cap keeps the inner box from shrinking to nothing: for a box 2 by 2 by 0.2 the smallest
    // half size is 0.1, so the bevel is at most 0.095.
    const float b = std::fmin(bevel, std::fmin(h.x, std::fmin(h.y, h.z)) * 0.95f);
    const Vec3 in = h - Vec3(b);  // half size of the inner box whose faces are the flat faces
    // The solid is the convex hull of 24 points: each flat face's four inner corners pushed out.
    // Faces: 6 flats, 12 edge strips, 8 corner triangles.
    auto P = [&](float sx, float sy, float sz, int pushAxis) {
        // The signs choose a corner of the inner box, and pushAxis moves it out to the full size
        // along one axis. With size 2 and bevel 0.25, P(1, 1, 1, 0) is (1, 0.75, 0.75) from the
        // centre.
        Vec3 p(sx * in.x, sy * in.y, sz * in.z);
        if (pushAxis == 0) p.x = sx * h.x;
        if (pushAxis == 1) p.y = sy * h.y;
        if (pushAxis == 2) p.z = sz * h.z;
        return center + p;
    };
    const float S[2] = {-1, 1};
    // Flat faces.
    for (int axis = 0; axis < 3; ++axis)
        for (float s : S) {
            Vec3 q[4];
            for (int k = 0; k < 4; ++k) {
                // k walks round the face as (-,-), (+,-), (+,+), (-,+), so the two triangles below
                // share the diagonal from q[0] to q[2].
                float a = (k == 1 || k == 2) ? 1.0f : -1.0f, c = (k >= 2) ? 1.0f : -1.0f;
                float v[3];
                v[axis] = s;
                v[(axis + 1) % 3] = a;
                v[(axis + 2) % 3] = c;
                q[k] = P(v[0], v[1], v[2], axis);
            }
            FlatTri(q[0], q[1], q[2], center, {0, 0}, {1, 0}, {1, 1});
            FlatTri(q[0], q[2], q[3], center, {0, 0}, {1, 1}, {0, 1});
        }
    // Edge strips: along axis e, between the faces of the other two axes.
    for (int e = 0; e < 3; ++e) {
        int a1 = (e + 1) % 3, a2 = (e + 2) % 3;
        for (float s1 : S)
            for (float s2 : S) {
                float lo[3], hi[3];
                lo[e] = -1; hi[e] = 1;
                lo[a1] = hi[a1] = s1;
                lo[a2] = hi[a2] = s2;
                // The p points lie on the rim of the flat face across a1 and the q points on that
                // across a2, so the strip joins the two faces without a gap. The corner triangles
                // further down close the holes left where three strips meet.
                Vec3 p0 = P(lo[0], lo[1], lo[2], a1), p1 = P(hi[0], hi[1], hi[2], a1);
                Vec3 q0 = P(lo[0], lo[1], lo[2], a2), q1 = P(hi[0], hi[1], hi[2], a2);
                FlatTri(p0, p1, q1, center);
                FlatTri(p0, q1, q0, center);
            }
    }
    // Corners.
    for (float sx : S)
        for (float sy : S)
            for (float sz : S) FlatTri(P(sx, sy, sz, 0), P(sx, sy, sz, 1), P(sx, sy, sz, 2), center);
}

void MeshBuilder::Sphere(Vec3 center, float radius, int segments, int rings, bool smooth) {
    // Fewer than three segments or two rings would enclose no volume.
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    auto at = [&](int ring, int seg) {
        float phi = kPi * ring / rings;  // from the top pole down
        float theta = 2 * kPi * seg / segments;
        return Vec3(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            Vec3 n00 = at(r, s), n01 = at(r, s + 1), n10 = at(r + 1, s), n11 = at(r + 1, s + 1);
            Vec3 p00 = center + n00 * radius, p01 = center + n01 * radius;
            Vec3 p10 = center + n10 * radius, p11 = center + n11 * radius;
            if (smooth) {
                // In the first row p00 and p01 are both the top pole, and in the last p10 and p11
                // are both the bottom one, so each of those rows needs one triangle per segment.
                // The row number decides this because sin(phi) is only nearly zero at the bottom.
                // 8 segments and 4 rings give 48 triangles.
                if (r > 0) SmoothTri(p00, p01, p11, n00, n01, n11);
                if (r < rings - 1) SmoothTri(p00, p11, p10, n00, n11, n10);
            } else {
                if (r > 0) FlatTri(p00, p01, p11, center);
                if (r < rings - 1) FlatTri(p00, p11, p10, center);
            }
        }
}

void MeshBuilder::Cylinder(Vec3 base, float radius, float height, int segments, bool smooth) {
    segments = std::max(3, segments);
    const Vec3 top = base + Vec3(0, height, 0);
    // The halfway point lies strictly inside, clear of both caps; a point in a cap's plane would
    // give FlatTri a dot product of zero and no side to choose.
    const Vec3 mid = base + Vec3(0, height * 0.5f, 0);
    for (int s = 0; s < segments; ++s) {
        float t0 = 2 * kPi * s / segments, t1 = 2 * kPi * (s + 1) / segments;
        Vec3 d0(std::cos(t0), 0, std::sin(t0)), d1(std::cos(t1), 0, std::sin(t1));
        Vec3 b0 = base + d0 * radius, b1 = base + d1 * radius, u0 = top + d0 * radius, u1 = top + d1 * radius;
        if (smooth) {
            // The wall normals are purely radial while the caps below stay flat, so the rims keep
            // a hard edge even on a smooth cylinder.
            SmoothTri(b0, b1, u1, d0, d1, d1);
            SmoothTri(b0, u1, u0, d0, d1, d0);
        } else {
            FlatTri(b0, b1, u1, mid);
            FlatTri(b0, u1, u0, mid);
        }
        FlatTri(top, u0, u1, mid);
        FlatTri(base, b0, b1, mid);
    }
}

void MeshBuilder::Cone(Vec3 base, float radius, float height, int segments) {
    segments = std::max(3, segments);
    const Vec3 tip = base + Vec3(0, height, 0);
    // A quarter of the way up is inside both the slope and the base.
    const Vec3 inside = base + Vec3(0, height * 0.25f, 0);
    for (int s = 0; s < segments; ++s) {
        float t0 = 2 * kPi * s / segments, t1 = 2 * kPi * (s + 1) / segments;
        Vec3 b0 = base + Vec3(std::cos(t0), 0, std::sin(t0)) * radius;
        Vec3 b1 = base + Vec3(std::cos(t1), 0, std::sin(t1)) * radius;
        FlatTri(b0, b1, tip, inside);
        FlatTri(base, b0, b1, inside);
    }
}

void MeshBuilder::Capsule(Vec3 a, Vec3 b, float radius, int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(1, rings);
    Vec3 axis = b - a;
    float len = glm::length(axis);
    // When both ends coincide there is no axis, so straight up is used and the result is a sphere.
    Vec3 up = len > 1e-6f ? axis / len : Vec3(0, 1, 0);
    // Two directions across the axis.
    Vec3 helper = std::fabs(up.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    // The helper changes to +x when the axis is near vertical, since a cross product of nearly
    // parallel vectors has almost no length to normalise.
    Vec3 x = glm::normalize(glm::cross(helper, up));
    Vec3 z = glm::cross(up, x);
    // Latitude rows from the bottom pole (a side) to the top pole (b side); the middle is split.
    std::vector<std::pair<float, Vec3>> rows;  // (angle from -up, centre)
    for (int i = 0; i <= rings; ++i) rows.push_back({kPi * 0.5f * i / rings, a});
    // The equator appears twice, once around each end, and the band between those two rows is the
    // straight wall. With rings = 1 the rows are 0 and 90 degrees at a, then 90 and 180 at b.
    for (int i = 0; i <= rings; ++i) rows.push_back({kPi * 0.5f + kPi * 0.5f * i / rings, b});
    auto point = [&](size_t row, int seg, Vec3& normal) {
        float phi = rows[row].first;
        float theta = 2 * kPi * seg / segments;
        normal = -up * std::cos(phi) + (x * std::cos(theta) + z * std::sin(theta)) * std::sin(phi);
        return rows[row].second + normal * radius;
    };
    for (size_t r = 0; r + 1 < rows.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            Vec3 n00, n01, n10, n11;
            Vec3 p00 = point(r, s, n00), p01 = point(r, s + 1, n01);
            Vec3 p10 = point(r + 1, s, n10), p11 = point(r + 1, s + 1, n11);
            // The first and last rows are poles, where one triangle of each quad has no area.
            if (r > 0) SmoothTri(p00, p01, p11, n00, n01, n11);
            if (r + 2 < rows.size()) SmoothTri(p00, p11, p10, n00, n11, n10);
        }
}

void MeshBuilder::Disc(Vec3 center, float radius, Vec3 normal, int segments) {
    segments = std::max(3, segments);
    Vec3 n = glm::normalize(normal);
    Vec3 helper = std::fabs(n.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    Vec3 x = glm::normalize(glm::cross(helper, n));
    Vec3 z = glm::cross(n, x);
    // A disc has no inside, so a point one unit behind it makes the face look along the normal.
    const Vec3 inside = center - n;
    for (int s = 0; s < segments; ++s) {
        float t0 = 2 * kPi * s / segments, t1 = 2 * kPi * (s + 1) / segments;
        Vec3 d0 = x * std::cos(t0) + z * std::sin(t0), d1 = x * std::cos(t1) + z * std::sin(t1);
        FlatTri(center, center + d0 * radius, center + d1 * radius, inside, {0.5f, 0.5f},
                {0.5f + d0.x * 0.5f, 0.5f + d0.z * 0.5f}, {0.5f + d1.x * 0.5f, 0.5f + d1.z * 0.5f});
    }
}

void MeshBuilder::Ring(Vec3 center, float inner, float outer, Vec3 normal, int segments) {
    segments = std::max(3, segments);
    Vec3 n = glm::normalize(normal);
    // In-plane axes: `fwd` as close to +z as the plane allows, `side` a quarter turn towards +x.
    Vec3 fwd = Vec3(0, 0, 1) - n * n.z;
    // A normal along z leaves nothing of +z in the plane, so +y takes its place.
    if (glm::length(fwd) < 1e-4f) fwd = Vec3(0, 1, 0) - n * n.y;
    fwd = glm::normalize(fwd);
    Vec3 side = glm::cross(n, fwd);
    // Facing up, the cross product already gives +x; facing down it gives -x, and the flip keeps u
    // running from +z towards +x in both cases.
    if (glm::dot(side, Vec3(1, 0, 0)) < 0 && std::fabs(n.y) > 0.5f) side = -side;
    const Vec3 inside = center - n;
    for (int s = 0; s < segments; ++s) {
        float u0 = static_cast<float>(s) / segments, u1 = static_cast<float>(s + 1) / segments;
        Vec3 d0 = fwd * std::cos(u0 * 2 * kPi) + side * std::sin(u0 * 2 * kPi);
        Vec3 d1 = fwd * std::cos(u1 * 2 * kPi) + side * std::sin(u1 * 2 * kPi);
        Vec3 a = center + d0 * inner, b = center + d0 * outer, c = center + d1 * outer, d = center + d1 * inner;
        // u follows the turn and v goes from the inner edge to the outer. The last segment ends at
        // u = 1, not back at 0, so a texture or fill does not run backwards across the seam.
        FlatTri(a, b, c, inside, {u0, 0}, {u0, 1}, {u1, 1});
        FlatTri(a, c, d, inside, {u0, 0}, {u1, 1}, {u1, 0});
    }
}

void MeshBuilder::Quad(Vec3 center, Vec2 size) {
    Vec3 h(size.x * 0.5f, size.y * 0.5f, 0);
    Vec3 p00 = center + Vec3(-h.x, -h.y, 0), p10 = center + Vec3(h.x, -h.y, 0);
    Vec3 p11 = center + Vec3(h.x, h.y, 0), p01 = center + Vec3(-h.x, h.y, 0);
    // The reference point on the +z side makes the quad face -z, towards a camera looking along
    // +z.
    const Vec3 inside = center + Vec3(0, 0, 1);
    FlatTri(p00, p10, p11, inside, {0, 0}, {1, 0}, {1, 1});
    FlatTri(p00, p11, p01, inside, {0, 0}, {1, 1}, {0, 1});
}

namespace {

// Merges vertices that agree in every attribute, so smooth surfaces and the two halves of a flat
// quad share their corners: fewer vertices for the GPU to shade, the same picture. The first of
// each kind keeps its place. Looked up in a flat table of indices hashed a word at a time: the
// scene's meshes weld some 30 000 vertices at every start.
void Weld(Mesh& m) {
    constexpr size_t kWords = 7;  // the 14 floats of a vertex (the last one zero) as 64-bit words
    struct Key {
        uint64_t w[kWords];
    };
    const auto hash = [](const Key& k) {
        uint64_t h = 0x9e3779b97f4a7c15ull;
        for (uint64_t word : k.w) {
            h = (h ^ word) * 0xff51afd7ed558ccdull;
            h ^= h >> 29;
        }
        return h;
    };
    const size_t n = m.positions.size();
    // A power of two lets a mask replace the modulo, and at least twice as many slots as vertices
    // leaves free ones for a probe to stop at: 100 vertices get 256 slots.
    size_t slots = 16;
    while (slots < n * 2) slots *= 2;
    constexpr uint32_t kEmpty = ~0u;
    std::vector<uint32_t> table(slots, kEmpty);  // an index into `keys`, or kEmpty
    std::vector<Key> keys;
    keys.reserve(n);
    std::vector<uint32_t> remap(n);
    Mesh out(m.Name());
    for (size_t i = 0; i < n; ++i) {
        const Vec3 p = m.positions[i], nn = m.normals[i];
        const Vec2 uv = m.uvs[i];
        const Color c = m.colors[i];
        const float bone = m.bones.empty() ? 0.0f : static_cast<float>(m.bones[i]);
        const float values[kWords * 2] = {p.x,  p.y, p.z, nn.x, nn.y, nn.z, uv.x,
                                          uv.y, c.r, c.g, c.b,  c.a,  bone, 0};
        Key k;
        // Keys are compared bit by bit, so values that differ only by rounding stay separate, as
        // do 0 and -0.
        std::memcpy(k.w, values, sizeof(values));
        size_t slot = hash(k) & (slots - 1);
        // Linear probing: step over slots held by other vertices until an equal key or a free slot
        // turns up, wrapping at the end.
        while (table[slot] != kEmpty && std::memcmp(keys[table[slot]].w, k.w, sizeof(k.w)) != 0)
            slot = (slot + 1) & (slots - 1);
        if (table[slot] == kEmpty) {
            // keys and the lists in `out` grow together, so a position in keys is also the new
            // vertex index.
            table[slot] = static_cast<uint32_t>(keys.size());
            keys.push_back(k);
            out.positions.push_back(p);
            out.normals.push_back(nn);
            out.uvs.push_back(uv);
            out.colors.push_back(c);
            if (!m.bones.empty()) out.bones.push_back(m.bones[i]);
        }
        remap[i] = table[slot];
    }
    // Triangles keep their order and number; only the vertices they name change.
    for (uint32_t& index : m.indices) index = remap[index];
    m.positions = std::move(out.positions);
    m.normals = std::move(out.normals);
    m.uvs = std::move(out.uvs);
    m.colors = std::move(out.colors);
    m.bones = std::move(out.bones);
}

}  // namespace

MeshPtr MeshBuilder::Build() {
    // Bones switched on after the last vertex leave the list short. Weld reads one bone per vertex
    // whenever the list has entries, so the gap is filled with bone 0 first.
    if (mesh_->bones.size() < mesh_->positions.size() && useBones_) mesh_->bones.resize(mesh_->positions.size(), 0);
    Weld(*mesh_);
    mesh_->MarkChanged();
    MeshPtr out = mesh_;
    // Later shapes go into a new mesh of the same name, so the one returned is not touched again.
    // The transform, colour and bone settings are not reset here and carry over.
    mesh_ = std::make_shared<Mesh>(out->Name());
    return out;
}

}  // namespace eng
