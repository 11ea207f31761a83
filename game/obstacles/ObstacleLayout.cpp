/*
 * Turns the obstacle layout files into checked data. Load reads the list, then each file it names,
 * through the MapJson overloads, which fill the nested structs from the layout down to the single
 * motion. It then puts each obstacle through Problem, keeps those that get an empty answer and
 * logs the rest. Problem stops at the first failure, and its order matters, since later checks use
 * values that earlier ones have vetted.
 */
#include "game/obstacles/ObstacleLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/core/DevLog.h"
#include "engine/io/JsonReader.h"
#include "engine/io/TextResources.h"

namespace {

constexpr std::string_view kTag = "obstacles";
// Limits of what a layout may ask for: no obstacle taller than the walls' colliders, none that
// slides faster than a thrown die or turns faster than a unit can get clear of it.
constexpr float kMaxHeight = 3;
constexpr float kMaxMoveStep = 0.2f;  // 10 units a second
constexpr float kMaxRotateStep = 10;  // 500 degrees a second
// The longest rest at either end of a lift, in seconds.
constexpr float kMaxStay = 60;

// %g drops trailing zeros, so 0.2f reads "0.2" in a message where std::to_string would give
// "0.200000".
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// "<field> is <value>; <rule>", or nothing when lo <= v <= hi (lo excluded when `aboveLo`).
std::optional<std::string> OutOfRange(std::string_view field, float v, float lo, float hi, bool aboveLo,
                                      std::string_view rule) {
    // A NaN fails both comparisons, so it is reported as out of range too.
    if ((aboveLo ? v > lo : v >= lo) && v <= hi) return std::nullopt;
    return "." + std::string(field) + " is " + Num(v) + "; " + std::string(rule);
}

}  // namespace

void MapJson(eng::JsonNode& json, ObstacleMoveDef& d) {
    json.Field("MoveDistance", d.MoveDistance)
        .Field("MoveStep", d.MoveStep)
        .Field("StartMoveDir", d.StartMoveDir);
}

void MapJson(eng::JsonNode& json, ObstacleMoveYDef& d) {
    json.Field("HighY", d.HighY)
        .Field("LowY", d.LowY)
        .Field("HighStaySpace", d.HighStaySpace)
        .Field("LowStaySpace", d.LowStaySpace);
    // StartY stays empty when the file leaves it out. Since 0 is a valid height, no number could
    // mark it as absent; the empty vector is what makes the builder fall back to HighY.
    if (json.Has("StartY")) {
        float y = 0;
        json.Field("StartY", y);
        d.StartY = {y};
    }
}

void MapJson(eng::JsonNode& json, OsbtacleRotateDef& d) {
    json.Field("RotateStep", d.RotateStep);
}

void MapJson(eng::JsonNode& json, ObstacleDef& d) {
    json.Field("Position", d.Position).Field("Size", d.Size).Field("Yaw", d.Yaw);
    // Present comes from the key itself, because the motions' own mappings do not set it. Problem
    // counts these flags and the builder picks the motion by them.
    d.ObstacleMove.Present = json.Has("ObstacleMove");
    d.ObstacleMoveY.Present = json.Has("ObstacleMoveY");
    d.OsbtacleRotate.Present = json.Has("OsbtacleRotate");
    json.Field("ObstacleMove", d.ObstacleMove)
        .Field("ObstacleMoveY", d.ObstacleMoveY)
        .Field("OsbtacleRotate", d.OsbtacleRotate);
}

void MapJson(eng::JsonNode& json, ObstacleLayout& d) {
    json.Field("Obstacles", d.Obstacles);
}

void MapJson(eng::JsonNode& json, ObstacleLayoutList& d) {
    json.Field("Layouts", d.Layouts);
}

namespace ObstacleLayouts {

std::string Problem(const ObstacleDef& d, const ObstacleLane& lane) {
    // The counts come first: the arrays take as many numbers as the file holds, and everything
    // below indexes them.
    if (d.Position.size() != 2)
        return ".Position has " + std::to_string(d.Position.size()) + " numbers; it needs 2 (x, z)";
    if (d.Size.size() != 3)
        return ".Size has " + std::to_string(d.Size.size()) + " numbers; it needs 3 (width, height, depth)";
    // Width and depth share the lane's longer side as their limit, because the yaw may lay either
    // of them along the lane. For a lane 8 wide from -7 to 21 that is 28; the fit itself is
    // checked at the end.
    const float across = std::max(lane.Width, lane.MaxZ - lane.MinZ);
    const char* sizeNames[] = {"Size[0]", "Size[1]", "Size[2]"};
    for (int i = 0; i < 3; ++i)
        if (auto p =
                OutOfRange(sizeNames[i], d.Size[static_cast<size_t>(i)], 0, i == 1 ? kMaxHeight : across,
                           true, "a size must be above 0 and at most " + Num(i == 1 ? kMaxHeight : across)))
            return *p;
    // The flags add up as 0 or 1 each, so a slide and a turn together give 2 and are refused.
    const int motions = d.ObstacleMove.Present + d.ObstacleMoveY.Present + d.OsbtacleRotate.Present;
    if (motions > 1)
        return " has " + std::to_string(motions) + " motions; an obstacle moves in one way at most";

    // How far the obstacle reaches from its middle, along its own x (the slide) and z.
    float reachX = d.Size[0] * 0.5f, reachZ = d.Size[2] * 0.5f;
    if (d.ObstacleMove.Present) {
        const ObstacleMoveDef& m = d.ObstacleMove;
        if (auto p = OutOfRange("ObstacleMove.MoveStep", m.MoveStep, 0, kMaxMoveStep, true,
                                "it must be above 0 and at most " + Num(kMaxMoveStep)))
            return *p;
        if (auto p = OutOfRange("ObstacleMove.MoveDistance", m.MoveDistance, 0, lane.Width, false,
                                "it must be from 0 to " + Num(lane.Width)))
            return *p;
        if (m.StartMoveDir != 1 && m.StartMoveDir != -1)
            return ".ObstacleMove.StartMoveDir is " + std::to_string(m.StartMoveDir) + "; it must be 1 or -1";
        // A block 2.2 wide with a distance of 1.2 and a step of 0.04 reaches 1.1 + 1.2 + 0.04 =
        // 2.34 from its middle.
        reachX += m.MoveDistance + m.MoveStep;  // it may pass either end by less than a step
    }
    if (d.ObstacleMoveY.Present) {
        const ObstacleMoveYDef& m = d.ObstacleMoveY;
        // Sunk at most its own height (its top at the ground) and raised at most its own height.
        if (auto p =
                OutOfRange("ObstacleMoveY.LowY", m.LowY, -d.Size[1], d.Size[1], false,
                           "it must be from -" + Num(d.Size[1]) + " (sunk to its top) to " + Num(d.Size[1])))
            return *p;
        // Strictly above LowY, because ObstacleMoveY takes a target at or above HighY for the
        // upper end; with equal heights both ends would count as the upper one.
        if (auto p = OutOfRange("ObstacleMoveY.HighY", m.HighY, m.LowY, d.Size[1], true,
                                "it must be above LowY (" + Num(m.LowY) + ") and at most " + Num(d.Size[1])))
            return *p;
        if (auto p = OutOfRange("ObstacleMoveY.HighStaySpace", m.HighStaySpace, 0, kMaxStay, false,
                                "a rest must be from 0 to " + Num(kMaxStay) + " seconds"))
            return *p;
        if (auto p = OutOfRange("ObstacleMoveY.LowStaySpace", m.LowStaySpace, 0, kMaxStay, false,
                                "a rest must be from 0 to " + Num(kMaxStay) + " seconds"))
            return *p;
        // Checked after both heights, which are its limits here.
        if (!m.StartY.empty())
            if (auto p = OutOfRange("ObstacleMoveY.StartY", m.StartY[0], m.LowY, m.HighY, false,
                                    "it must be from LowY to HighY"))
                return *p;
    }
    if (d.OsbtacleRotate.Present) {
        // The sign gives the direction of the turn, and 0 is accepted.
        if (auto p = OutOfRange("OsbtacleRotate.RotateStep", d.OsbtacleRotate.RotateStep, -kMaxRotateStep,
                                kMaxRotateStep, false,
                                "it must be from -" + Num(kMaxRotateStep) + " to " + Num(kMaxRotateStep)))
            return *p;
        // Turning, it sweeps a circle.
        reachX = reachZ = std::hypot(reachX, reachZ);
    }
    // The rectangle it sweeps, turned by its yaw, must stay on the lane.
    const float yaw = d.Yaw * 3.14159265f / 180.0f;
    // Absolute values, as only the extent matters and not which corner reaches it. Reaches of 2.34
    // and 0.25 at a yaw of 30 degrees give about 2.15 across x and 1.39 along z; at 90 degrees the
    // two simply swap.
    const float c = std::abs(std::cos(yaw)), s = std::abs(std::sin(yaw));
    const float halfX = reachX * c + reachZ * s, halfZ = reachX * s + reachZ * c;
    const float x = d.Position[0], z = d.Position[1];
    // Touching the edge is allowed. With a lane 8 wide, a half extent of 2.34 fits at x = 0, but
    // at x = 2 it would reach 4.34, past the edge at 4.
    if (x - halfX < -lane.Width * 0.5f || x + halfX > lane.Width * 0.5f)
        return " reaches across x from " + Num(x - halfX) + " to " + Num(x + halfX) + "; the lane is from " +
               Num(-lane.Width * 0.5f) + " to " + Num(lane.Width * 0.5f);
    if (z - halfZ < lane.MinZ || z + halfZ > lane.MaxZ)
        return " reaches along z from " + Num(z - halfZ) + " to " + Num(z + halfZ) + "; the lane is from " +
               Num(lane.MinZ) + " to " + Num(lane.MaxZ);
    return {};
}

// A file that cannot be read leaves no gap, so the layouts after it move up one index. A file
// whose obstacles are all refused still gives an empty layout and keeps its place.
std::vector<ObstacleLayout> Load(const ObstacleLane& lane, std::string_view listPath) {
    std::vector<ObstacleLayout> layouts;
    ObstacleLayoutList list;
    if (!eng::LoadJsonResource(listPath, list, kTag)) {
        eng::DevLog::Error(kTag,
                           std::string(listPath) + ": no list of layouts; even levels have no obstacles");
        return layouts;
    }
    for (const std::string& path : list.Layouts) {
        std::optional<eng::TextResource> file = eng::TextResources::Read(path);
        if (!file) {
            eng::DevLog::Error(kTag, path + ": the layout is missing; it is left out");
            continue;
        }
        ObstacleLayout layout;
        eng::JsonReader reader(file->text, file->name);
        // The reader reports what is wrong in the file, and the line after it says what that leads
        // to.
        if (!reader.Read(layout)) {
            reader.Report(kTag);
            eng::DevLog::Error(kTag, file->name + ": the layout is left out");
            continue;
        }
        layout.Source = file->name;
        std::vector<ObstacleDef> good;
        for (size_t i = 0; i < layout.Obstacles.size(); ++i) {
            // The index is the obstacle's place in the file, not among the kept ones, so the
            // message points at the right entry. The problem text brings its own leading dot or
            // space, which makes "Obstacles[1].Size[0] is 0; ...".
            const std::string problem = Problem(layout.Obstacles[i], lane);
            if (problem.empty())
                good.push_back(layout.Obstacles[i]);
            else
                eng::DevLog::Error(kTag, file->name + ": Obstacles[" + std::to_string(i) + "]" + problem +
                                             "; this obstacle is left out");
        }
        layout.Obstacles = std::move(good);
        layouts.push_back(std::move(layout));
    }
    return layouts;
}

}  // namespace ObstacleLayouts
