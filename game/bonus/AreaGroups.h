#pragma once
// The cell-group records of a bonus layout: a W × H grid of cells (x across, y along the floor's
// −z) split into numbered groups. One AreaGroups is one line of the bonus layout file and what the
// layout editor saves. Cell (x, y) sits at local (x − (W − 1)/2, ·, (H − 1)/2 − y) of the floor, so
// the grid is centred on its root.
//
// Records are read from text and so are checked before anything is built from them:
// AreaGroupsProblem says what is wrong with one (a side of 0 or more than kMaxSide, a group with no
// cells, a cell off the grid, a cell or a group id given twice), or nothing when it can be built.

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class JsonNode;
}

// One cell of the grid; in JSON {"x": 1, "y": 0}.
struct CellPos {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const CellPos&) const = default;
};

struct PosGroup {
    int32_t GroupId = 0;
    std::vector<CellPos> Groups;
};

struct AreaGroups {
    // Sides above this are refused: the floor is W·H tiles and the camera knows sides up to 15; the
    // editor and the reader share the limit.
    static constexpr int32_t kMaxSide = 30;

    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<PosGroup> Groups;
};

void MapJson(eng::JsonNode& json, CellPos& c);
void MapJson(eng::JsonNode& json, PosGroup& g);
void MapJson(eng::JsonNode& json, AreaGroups& a);

// What makes `ag` unbuildable, in words for a dev-log line ("Groups[1] has no cells"), or "".
std::string AreaGroupsProblem(const AreaGroups& ag);
// The record as one line of JSON, fields in their order, no line feed.
std::string AreaGroupsJson(const AreaGroups& ag);
// Whether a side length is one the game builds (1 to kMaxSide).
inline bool IsLayoutSide(int64_t side) { return side >= 1 && side <= AreaGroups::kMaxSide; }
