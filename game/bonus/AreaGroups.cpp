/*
 * Maps a bonus layout's structs to JSON fields, writes one out as text, and says what is wrong
 * with one. MapJson and AreaGroupsJson each spell out the field names, so a renamed field has to
 * change in both. Neither calls AreaGroupsProblem; a caller that relies on a sound record, as
 * GroupMgr::Edit does, asks it first.
 */
#include "game/bonus/AreaGroups.h"

#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "engine/io/JsonReader.h"

void MapJson(eng::JsonNode& json, CellPos& c) { json.Field("x", c.x).Field("y", c.y); }
void MapJson(eng::JsonNode& json, PosGroup& g) { json.Field("GroupId", g.GroupId).Field("Groups", g.Groups); }
void MapJson(eng::JsonNode& json, AreaGroups& a) {
    json.Field("Width", a.Width).Field("Height", a.Height).Field("Groups", a.Groups);
}

// Returns the first problem found, or an empty text for none. The sides are tested first because
// the cell test relies on them.
std::string AreaGroupsProblem(const AreaGroups& ag) {
    auto side = [](const char* name, int32_t v) {
        return std::string(name) + " " + std::to_string(v) + " is not from 1 to " +
               std::to_string(AreaGroups::kMaxSide);
    };
    if (!IsLayoutSide(ag.Width)) return side("Width", ag.Width);
    if (!IsLayoutSide(ag.Height)) return side("Height", ag.Height);
    std::set<int32_t> ids;
    // Shared by all groups, so it catches a cell repeated within one group as well as across two.
    std::set<std::pair<int32_t, int32_t>> cells;
    for (size_t i = 0; i < ag.Groups.size(); ++i) {
        const PosGroup& g = ag.Groups[i];
        const std::string where = "Groups[" + std::to_string(i) + "]";
        if (!ids.insert(g.GroupId).second)
            return where + ".GroupId " + std::to_string(g.GroupId) + " is used by an earlier group";
        // A group without cells has no centre for its reward.
        if (g.Groups.empty()) return where + " has no cells";
        for (size_t k = 0; k < g.Groups.size(); ++k) {
            const CellPos c = g.Groups[k];
            const std::string cell = where + ".Groups[" + std::to_string(k) + "] (" + std::to_string(c.x) + ", " +
                                     std::to_string(c.y) + ")";
            // Positions count from 0, so with Width 5 an x of 4 is the last that fits.
            if (c.x < 0 || c.x >= ag.Width || c.y < 0 || c.y >= ag.Height) return cell + " is off the grid";
            // A cell in two groups would get the walls and the reward of both.
            if (!cells.insert({c.x, c.y}).second) return cell + " is already in a group";
        }
    }
    return {};
}

// The ordered type keeps fields in the order they are added, and dump() without an indent puts
// everything on one line, as GroupMgr's one record per line needs. A record without groups gives
// {"Width":2,"Height":1,"Groups":[]}.
std::string AreaGroupsJson(const AreaGroups& ag) {
    nlohmann::ordered_json groups = nlohmann::ordered_json::array();
    for (const PosGroup& g : ag.Groups) {
        nlohmann::ordered_json cells = nlohmann::ordered_json::array();
        for (const CellPos& c : g.Groups) cells.push_back({{"x", c.x}, {"y", c.y}});
        groups.push_back({{"GroupId", g.GroupId}, {"Groups", std::move(cells)}});
    }
    nlohmann::ordered_json j;
    j["Width"] = ag.Width;
    j["Height"] = ag.Height;
    j["Groups"] = std::move(groups);
    return j.dump();
}
