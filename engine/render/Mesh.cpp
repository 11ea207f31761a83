/*
 * Checks a mesh's lists against each other and derives its bounds from the positions. Editing the
 * public lists triggers neither, so MarkChanged has to follow an edit to bring bounds and version
 * up to date.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>

namespace eng {

namespace {
std::atomic<uint64_t> g_nextMeshId{1};
}

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(g_nextMeshId++) {}

std::string Mesh::Problem() const {
    const size_t n = positions.size();
    if (!normals.empty() && normals.size() != n) return name_ + ": normals and positions differ in length";
    if (!uvs.empty() && uvs.size() != n) return name_ + ": uvs and positions differ in length";
    if (!colors.empty() && colors.size() != n) return name_ + ": colors and positions differ in length";
    if (!bones.empty() && bones.size() != n) return name_ + ": bones and positions differ in length";
    if (indices.size() % 3 != 0) return name_ + ": index count is not a multiple of 3";
    // With 4 vertices the highest valid index is 3; the first bad one ends the check.
    for (uint32_t i : indices)
        if (i >= n) return name_ + ": index " + std::to_string(i) + " is out of range";
    return {};
}

void Mesh::MarkChanged() {
    if (positions.empty()) {
        bounds_ = {};
    } else {
        // Starting from a real vertex keeps the origin out of the box when the mesh lies away from
        // it.
        bounds_.min = bounds_.max = positions[0];
        for (const Vec3& p : positions) {
            bounds_.min = glm::min(bounds_.min, p);
            bounds_.max = glm::max(bounds_.max, p);
        }
    }
    ++version_;
}

}  // namespace eng
