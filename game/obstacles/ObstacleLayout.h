#pragma once
// The even levels' obstacle layouts as the data files hold them. "Obstacles/Layouts" lists the
// layout files in the order the levels take them; each layout file holds its obstacles:
//
//   { "Layouts": ["Obstacles/Sliders", "Obstacles/Lifts", "Obstacles/Turnstiles"] }
//
//   { "Obstacles": [
//       { "Position": [0, 4], "Size": [2.2, 1, 0.5], "Yaw": 0,
//         "ObstacleMove": { "MoveDistance": 1.2, "MoveStep": 0.04, "StartMoveDir": 1 } },
//       { "Position": [-1.8, 5.5], "Size": [2, 1.1, 1],
//         "ObstacleMoveY": { "HighY": 0, "LowY": -1.1, "HighStaySpace": 1.6, "LowStaySpace": 1.2 } },
//       { "Position": [1.9, 5], "Size": [2.6, 0.9, 0.35], "OsbtacleRotate": { "RotateStep": 1.2 } } ] }
//
// Position is the obstacle's middle on the lane (x across, z along, from the lane's origin); Size
// its width along its own x, height and depth; Yaw turns it (degrees). An obstacle moves in at most
// one way: ObstacleMove slides it along its own x, ObstacleMoveY lifts its base between LowY and
// HighY (it starts at StartY, HighY unless given), OsbtacleRotate turns it; with none it stands.
//
// Bad data, each a dev-log line naming the file and the field, and what is done instead:
//  - the list or a layout file missing, not JSON, or with a value of the wrong type: that file is
//    left out (no list: no layouts, and even levels are played without obstacles);
//  - an obstacle with a value out of range (a size of 0, a slide step of 0, two motions, a sweep
//    that leaves the lane, ...): that obstacle is left out, the rest of its layout is kept.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class JsonNode;
}

struct ObstacleMoveDef {
    bool Present = false;
    float MoveDistance = 1;
    float MoveStep = 0.02f;
    int32_t StartMoveDir = 1;
};

struct ObstacleMoveYDef {
    bool Present = false;
    float HighY = 0;
    float LowY = -1;
    float HighStaySpace = 1;
    float LowStaySpace = 1;
    std::vector<float> StartY;  // one number, or none for HighY
};

struct OsbtacleRotateDef {
    bool Present = false;
    float RotateStep = 0.05f;
};

struct ObstacleDef {
    std::vector<float> Position{0, 0};  // x, z on the lane
    std::vector<float> Size{1, 1, 1};   // width, height, depth
    float Yaw = 0;
    ObstacleMoveDef ObstacleMove;
    ObstacleMoveYDef ObstacleMoveY;
    OsbtacleRotateDef OsbtacleRotate;
};

struct ObstacleLayout {
    std::string Source;  // the file it was read from, for messages
    std::vector<ObstacleDef> Obstacles;
};

struct ObstacleLayoutList {
    std::vector<std::string> Layouts;
};

void MapJson(eng::JsonNode& json, ObstacleMoveDef& d);
void MapJson(eng::JsonNode& json, ObstacleMoveYDef& d);
void MapJson(eng::JsonNode& json, OsbtacleRotateDef& d);
void MapJson(eng::JsonNode& json, ObstacleDef& d);
void MapJson(eng::JsonNode& json, ObstacleLayout& d);
void MapJson(eng::JsonNode& json, ObstacleLayoutList& d);

// The lane an obstacle must keep to: x from −Width/2 to Width/2, z from MinZ to MaxZ.
struct ObstacleLane {
    float Width = 8;
    float MinZ = -7;
    float MaxZ = 21;
};

namespace ObstacleLayouts {

inline constexpr std::string_view kListPath = "Obstacles/Layouts";

// What is wrong with one obstacle for this lane, to follow its path (".Size[0] is 0; ...",
// " has 2 motions; ..."), or empty when it is good.
std::string Problem(const ObstacleDef& d, const ObstacleLane& lane);

// The layouts the list names, in its order, each with its good obstacles; every problem goes to
// the dev log as above.
std::vector<ObstacleLayout> Load(const ObstacleLane& lane, std::string_view listPath = kListPath);

}  // namespace ObstacleLayouts
