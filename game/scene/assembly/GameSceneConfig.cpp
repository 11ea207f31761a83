/*
 * Turns JSON text into a GameSceneConfig whose checked values lie in the ranges set here. A config
 * starts out filled with defaults, and the MapJson overloads, one per struct, overwrite just the
 * fields whose keys are present. Check then goes over the result in place, logging each value it
 * refuses and putting a usable one back. Load feeds FromText, which runs mapping, report and check
 * in that order. Some ranges in Check depend on values settled a few lines earlier, so its
 * statements cannot be freely reordered.
 */
#include "game/scene/assembly/GameSceneConfig.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/core/DevLog.h"
#include "engine/io/JsonReader.h"
#include "engine/io/TextResources.h"

namespace {

constexpr std::string_view kConfigTag = "scene";

// The nine size classes a template may be made for.
constexpr std::array<std::string_view, 9> kSizeClasses = {"Stickman_x1",   "Stickman_x1.5", "Stickman_x2",
                                                          "Stickman_x2.5", "Stickman_x3",   "Stickman_x3.5",
                                                          "Stickman_x4",   "Stickman_x4.5", "Stickman_x5"};

// Vectors and colours are written as arrays of numbers: [x, y, z], [r, g, b] or [r, g, b, a].
void Vec3Field(eng::JsonNode& json, std::string_view key, eng::Vec3& out) {
    // An absent key returns before anything is touched, so the caller's default stays in out.
    if (!json.Has(key)) return;
    std::vector<float> v;
    json.Field(key, v);
    // Anything but exactly three numbers leaves out as it was. An empty v adds no message of its
    // own here; two or four numbers do.
    if (v.size() != 3) {
        if (!v.empty()) json.Fail(key, "needs three numbers [x, y, z]");
        return;
    }
    out = {v[0], v[1], v[2]};
}

// Works like Vec3Field but also accepts a fourth number. Nothing is written to out until the count
// and each channel have passed, so a refused colour keeps its default whole rather than in part.
void ColorField(eng::JsonNode& json, std::string_view key, eng::Color& out) {
    if (!json.Has(key)) return;
    std::vector<float> v;
    json.Field(key, v);
    if (v.size() != 3 && v.size() != 4) {
        if (!v.empty()) json.Fail(key, "needs three or four numbers from 0 to 1 [r, g, b(, a)]");
        return;
    }
    // The condition is negated so that a NaN channel, which fails both comparisons, is refused
    // too. The first bad channel ends the check, giving one message per colour.
    for (float c : v)
        if (!(c >= 0 && c <= 1)) {
            json.Fail(key, "has a channel outside 0 to 1");
            return;
        }
    // Three numbers mean an opaque colour: [0.5, 0.5, 1] becomes (0.5, 0.5, 1, 1).
    out = {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
}

}  // namespace

void MapJson(eng::JsonNode& json, LaneTunables& l) {
    json.Field("Width", l.Width)
        .Field("Length", l.Length)
        .Field("BackZ", l.BackZ)
        .Field("GroundThickness", l.GroundThickness)
        .Field("WallThickness", l.WallThickness)
        .Field("WallHeight", l.WallHeight)
        .Field("WallColliderHeight", l.WallColliderHeight)
        .Field("WaterSize", l.WaterSize);
}

// Both PlayerBirth and EnemyBirth are read through this one mapping; their differing defaults come
// from the initialisers in GameSceneConfig, not from here.
void MapJson(eng::JsonNode& json, StandTunables& s) {
    // Vec3Field returns nothing, so vector keys stand as statements of their own between the
    // chained Field calls.
    Vec3Field(json, "Position", s.Position);
    json.Field("SpaceLength", s.SpaceLength).Field("Count", s.Count).Field("StandScale", s.StandScale);
}

void MapJson(eng::JsonNode& json, CameraTunables& c) {
    Vec3Field(json, "Position", c.Position);
    Vec3Field(json, "LookAt", c.LookAt);
    json.Field("NearClip", c.NearClip)
        .Field("FarClip", c.FarClip)
        .Field("SideMargin", c.SideMargin)
        .Field("TopMargin", c.TopMargin)
        .Field("BottomMargin", c.BottomMargin)
        .Field("FarHeight", c.FarHeight);
}

void MapJson(eng::JsonNode& json, LightTunables& l) {
    Vec3Field(json, "Direction", l.Direction);
    json.Field("FogStart", l.FogStart).Field("FogEnd", l.FogEnd);
}

void MapJson(eng::JsonNode& json, ThrowTunables& t) {
    json.Field("VerSpeed", t.VerSpeed).Field("HorSpeed", t.HorSpeed).Field("DisRate", t.DisRate);
}

void MapJson(eng::JsonNode& json, ColorTunables& c) {
    ColorField(json, "Sky", c.Sky);
}

void MapJson(eng::JsonNode& json, UpgradeAnchorTunables& a) {
    Vec3Field(json, "Dice", a.Dice);
    Vec3Field(json, "PlayerBirth_0", a.PlayerBirth_0);
    Vec3Field(json, "PlayerBirth_1", a.PlayerBirth_1);
    Vec3Field(json, "PlayerBirth_2", a.PlayerBirth_2);
}

void MapJson(eng::JsonNode& json, UnitClassTunables& u) {
    json.Field("Name", u.Name)
        .Field("Scale", u.Scale)
        .Field("Radius", u.Radius)
        .Field("Height", u.Height)
        .Field("MoveSpeed", u.MoveSpeed)
        .Field("MoveRate", u.MoveRate);
}

// The top level of the data file. A new tunable needs its key in the matching MapJson and, if it
// has limits, a line in Check, since the mapping does not judge ranges.
void MapJson(eng::JsonNode& json, GameSceneConfig& g) {
    json.Field("Lane", g.Lane).Field("PlayerBirth", g.PlayerBirth).Field("EnemyBirth", g.EnemyBirth);
    Vec3Field(json, "DiceHand", g.DiceHand);
    json.Field("Throw", g.Throw);
    json.Field("Camera", g.Camera)
        .Field("Light", g.Light)
        .Field("Colors", g.Colors)
        .Field("UpgradeAnchors", g.UpgradeAnchors)
        .Field("EnemyClasses", g.EnemyClasses)
        .Field("PlayerClasses", g.PlayerClasses);
}

namespace {

// Checks the values the mapping cannot judge; a bad one is reported and goes back to its default.
class Checker {
public:
    explicit Checker(std::string source) : source_(std::move(source)) {}

    // Both bounds are allowed values. The message is made before value is overwritten, as it
    // quotes the refused number beside its replacement.
    void Range(const char* key, float& value, float lo, float hi, float fallback) {
        if (std::isfinite(value) && value >= lo && value <= hi) return;
        Report(key, value, lo, hi, fallback);
        value = fallback;
    }
    // Has no upper limit and refuses lo itself, so a thickness of 0 fails when lo is 0. The
    // isfinite test matters here: infinity would otherwise pass as being above lo.
    void Above(const char* key, float& value, float lo, float fallback) {
        if (std::isfinite(value) && value > lo) return;
        char text[160];
        std::snprintf(text, sizeof text, "%s is %g, must be above %g; using %g", key, value, lo, fallback);
        Log(text);
        value = fallback;
    }
    // Rounds to the nearest whole number instead of going back to a default, halves going away
    // from zero: 8.4 becomes 8 and 8.5 becomes 9. Run Range first, so that the value is finite and
    // in bounds.
    void Whole(const char* key, float& value) {
        if (std::floor(value) == value) return;
        char text[160];
        std::snprintf(text, sizeof text, "%s is %g, must be a whole number of cells; using %g", key, value,
                      std::round(value));
        Log(text);
        value = std::round(value);
    }
    // The overload for counts. The reference parameter picks it: an int field cannot bind to
    // float&, so the field's own type decides which Range is called.
    void Range(const char* key, int& value, int lo, int hi, int fallback) {
        if (value >= lo && value <= hi) return;
        char text[160];
        std::snprintf(text, sizeof text, "%s is %d, must be %d to %d; using %d", key, value, lo, hi,
                      fallback);
        Log(text);
        value = fallback;
    }
    // Each problem the Checker finds goes out through here, prefixed with the source name so the
    // log line tells which text to correct.
    void Log(std::string_view problem) {
        eng::DevLog::Error(kConfigTag, source_ + ": " + std::string(problem));
    }

private:
    void Report(const char* key, float value, float lo, float hi, float fallback) {
        char text[160];
        std::snprintf(text, sizeof text, "%s is %g, must be %g to %g; using %g", key, value, lo, hi,
                      fallback);
        Log(text);
    }
    std::string source_;
};

// Keeps the entries that name a known class once, with sensible numbers; adds the built-in entry of
// every class `defaults` has and the list lacks.
void CheckClasses(Checker& check, const char* list, std::vector<UnitClassTunables>& classes,
                  const std::vector<UnitClassTunables>& defaults) {
    // Accepted entries are gathered apart and swapped in at the end, so indices in messages still
    // match the positions in the file while entries are being left out.
    std::vector<UnitClassTunables> kept;
    for (size_t i = 0; i < classes.size(); ++i) {
        UnitClassTunables& u = classes[i];
        const std::string at = std::string(list) + "[" + std::to_string(i) + "]";
        bool known = false;
        for (std::string_view c : kSizeClasses) known |= u.Name == c;
        if (!known) {
            check.Log(at + ".Name \"" + u.Name + "\" is no size class; the entry is left out");
            continue;
        }
        // Compares with the entries kept so far. Bad numbers do not drop an entry, they are
        // corrected in place, so the first one wins even if several of its values were replaced.
        bool twice = false;
        for (const UnitClassTunables& k : kept) twice |= k.Name == u.Name;
        if (twice) {
            check.Log(at + ": \"" + u.Name + "\" is listed already; the first entry counts");
            continue;
        }
        const UnitClassTunables* base = nullptr;
        for (const UnitClassTunables& d : defaults)
            if (d.Name == u.Name) base = &d;
        // A known class need not have a built-in entry: "Stickman_x2" in PlayerClasses has none,
        // as that default list holds just "Stickman_x1.5". Its bad values then fall back to the
        // struct's own defaults, such as Scale 1.
        const UnitClassTunables fallback = base ? *base : UnitClassTunables{.Name = u.Name};
        check.Range((at + ".Scale").c_str(), u.Scale, 0.05f, 10, fallback.Scale);
        check.Range((at + ".Radius").c_str(), u.Radius, 0.01f, 2, fallback.Radius);
        check.Range((at + ".Height").c_str(), u.Height, 0.05f, 10, fallback.Height);
        check.Range((at + ".MoveSpeed").c_str(), u.MoveSpeed, 0, 10, fallback.MoveSpeed);
        check.Range((at + ".MoveRate").c_str(), u.MoveRate, 0, 1, fallback.MoveRate);
        kept.push_back(u);
    }
    // Added entries go to the end in the order of defaults, so the finished list need not be
    // sorted by size; look classes up by name, not by index. An empty list ends up as a copy of
    // defaults, with one log line per class.
    for (const UnitClassTunables& d : defaults) {
        bool present = false;
        for (const UnitClassTunables& k : kept) present |= k.Name == d.Name;
        if (!present) {
            check.Log(std::string(list) + " lacks \"" + d.Name + "\"; using its built-in entry");
            kept.push_back(d);
        }
    }
    classes = std::move(kept);
}

void Check(GameSceneConfig& g, const std::string& source) {
    // An untouched config supplies the fallback values, so the defaults are written once, in the
    // header's initialisers.
    const GameSceneConfig d;
    Checker check(source);
    LaneTunables& l = g.Lane;
    check.Range("Lane.Width", l.Width, 2, 40, d.Lane.Width);
    check.Range("Lane.Length", l.Length, 8, 200, d.Lane.Length);
    // The lane is laid in whole cells (tiles and the obstacle grid are one unit square).
    check.Whole("Lane.Width", l.Width);
    // Rounding cannot push either size out of its range, because the limits are whole numbers
    // themselves: a Width of 39.6 becomes 40, still allowed.
    check.Whole("Lane.Length", l.Length);
    // The upper limit keeps the back wall at least half a unit behind the defeat line at z = −3.
    check.Range("Lane.BackZ", l.BackZ, -100, -3.5f, d.Lane.BackZ);
    check.Above("Lane.GroundThickness", l.GroundThickness, 0, d.Lane.GroundThickness);
    check.Range("Lane.WallThickness", l.WallThickness, 0.05f, 5, d.Lane.WallThickness);
    check.Range("Lane.WallHeight", l.WallHeight, 0.05f, 10, d.Lane.WallHeight);
    // Below the hand a die can clear the walls; the colliders stand at least 1.5 units above it.
    check.Range("Lane.WallColliderHeight", l.WallColliderHeight, g.DiceHand.y + 1.5f, 50,
                std::max(d.Lane.WallColliderHeight, g.DiceHand.y + 1.5f));
    check.Range("Lane.WaterSize", l.WaterSize, 0, 2000, d.Lane.WaterSize);

    // The limit is the lane width as already checked and rounded, so this must come after both
    // Width checks. With a Width of 6, a spread of 7 is refused.
    check.Range("PlayerBirth.SpaceLength", g.PlayerBirth.SpaceLength, 0, l.Width, d.PlayerBirth.SpaceLength);
    check.Range("PlayerBirth.Count", g.PlayerBirth.Count, 1, 3, d.PlayerBirth.Count);
    check.Range("PlayerBirth.StandScale", g.PlayerBirth.StandScale, 0.05f, 5, d.PlayerBirth.StandScale);
    check.Range("EnemyBirth.SpaceLength", g.EnemyBirth.SpaceLength, 0, l.Width, d.EnemyBirth.SpaceLength);
    check.Range("EnemyBirth.Count", g.EnemyBirth.Count, 6, 12, d.EnemyBirth.Count);
    check.Range("EnemyBirth.StandScale", g.EnemyBirth.StandScale, 0.05f, 5, d.EnemyBirth.StandScale);
    // The hand must be over the lane and above the ground.
    check.Range("DiceHand[1]", g.DiceHand.y, 0.3f, 5, d.DiceHand.y);
    check.Range("Throw.VerSpeed", g.Throw.VerSpeed, 0.5f, 20, d.Throw.VerSpeed);
    check.Range("Throw.HorSpeed", g.Throw.HorSpeed, 1, 60, d.Throw.HorSpeed);
    check.Range("Throw.DisRate", g.Throw.DisRate, 50, 5000, d.Throw.DisRate);

    CameraTunables& c = g.Camera;
    check.Range("Camera.NearClip", c.NearClip, 0.01f, 10, d.Camera.NearClip);
    // The far plane must lie at least one unit beyond the near one, so NearClip has to be settled
    // first. With NearClip at 10, a FarClip of 10.5 is below the limit of 11 and becomes 150. The
    // max keeps the fallback itself above that limit.
    check.Range("Camera.FarClip", c.FarClip, c.NearClip + 1, 5000,
                std::max(d.Camera.FarClip, c.NearClip + 1));
    check.Range("Camera.SideMargin", c.SideMargin, 0, 0.3f, d.Camera.SideMargin);
    check.Range("Camera.TopMargin", c.TopMargin, 0, 0.3f, d.Camera.TopMargin);
    check.Range("Camera.BottomMargin", c.BottomMargin, 0, 0.3f, d.Camera.BottomMargin);
    check.Range("Camera.FarHeight", c.FarHeight, 0, 20, d.Camera.FarHeight);
    const eng::Vec3 look = c.LookAt - c.Position;
    // The length test comes first so that normalize is not reached with a zero vector, and its
    // negated form catches NaN as well. The default look is (0, -18, 21), whose normalised y is
    // about -0.65, well within 0.99.
    if (!(glm::length(look) > 0.01f) || std::abs(glm::normalize(look).y) > 0.99f || look.z <= 0) {
        check.Log(
            "Camera.Position and Camera.LookAt must look up the lane, not straight down; using the defaults");
        // Both points go back together, since the direction depends on the pair: one default mixed
        // with one value from the file could fail the same test.
        c.Position = d.Camera.Position;
        c.LookAt = d.Camera.LookAt;
    }
    if (!(glm::length(g.Light.Direction) > 0.01f) || g.Light.Direction.y >= 0) {
        check.Log("Light.Direction must point downwards; using the default");
        g.Light.Direction = d.Light.Direction;
    }

    CheckClasses(check, "EnemyClasses", g.EnemyClasses, GameSceneConfig::DefaultEnemyClasses());
    CheckClasses(check, "PlayerClasses", g.PlayerClasses, GameSceneConfig::DefaultPlayerClasses());
}

// The pointer refers into the list itself. It stops being valid when that vector is changed or its
// config is destroyed, and a copied config has entries of its own.
const UnitClassTunables* Find(const std::vector<UnitClassTunables>& list, std::string_view name) {
    for (const UnitClassTunables& u : list)
        if (u.Name == name) return &u;
    return nullptr;
}

}  // namespace

const UnitClassTunables* GameSceneConfig::EnemyClass(std::string_view name) const {
    return Find(EnemyClasses, name);
}
const UnitClassTunables* GameSceneConfig::PlayerClass(std::string_view name) const {
    return Find(PlayerClasses, name);
}

// Serves both as the initial value of EnemyClasses and as the fallback list in Check. From one
// class to the next, Scale rises by 0.25 and MoveSpeed falls by 0.1, from 0.5 and 1.7 to 2.5 and
// 0.9.
std::vector<UnitClassTunables> GameSceneConfig::DefaultEnemyClasses() {
    // Bigger classes stand taller (half a unit per nominal size) and walk more slowly.
    return {
        {.Name = "Stickman_x1", .Scale = 0.5f, .Radius = 0.3f, .Height = 1, .MoveSpeed = 1.7f, .MoveRate = 1},
        {.Name = "Stickman_x1.5",
         .Scale = 0.75f,
         .Radius = 0.3f,
         .Height = 1,
         .MoveSpeed = 1.6f,
         .MoveRate = 1},
        {.Name = "Stickman_x2", .Scale = 1.0f, .Radius = 0.3f, .Height = 1, .MoveSpeed = 1.5f, .MoveRate = 1},
        {.Name = "Stickman_x2.5",
         .Scale = 1.25f,
         .Radius = 0.3f,
         .Height = 1,
         .MoveSpeed = 1.4f,
         .MoveRate = 1},
        {.Name = "Stickman_x3", .Scale = 1.5f, .Radius = 0.3f, .Height = 1, .MoveSpeed = 1.3f, .MoveRate = 1},
        {.Name = "Stickman_x3.5",
         .Scale = 1.75f,
         .Radius = 0.3f,
         .Height = 1,
         .MoveSpeed = 1.2f,
         .MoveRate = 1},
        {.Name = "Stickman_x4", .Scale = 2.0f, .Radius = 0.3f, .Height = 1, .MoveSpeed = 1.1f, .MoveRate = 1},
        {.Name = "Stickman_x4.5",
         .Scale = 2.25f,
         .Radius = 0.3f,
         .Height = 1,
         .MoveSpeed = 1.0f,
         .MoveRate = 1},
        {.Name = "Stickman_x5", .Scale = 2.5f, .Radius = 0.3f, .Height = 1, .MoveSpeed = 0.9f, .MoveRate = 1},
    };
}

// The player has a single built-in class, which walks at 2.0 where the enemy entry of the same
// name walks at 1.6.
std::vector<UnitClassTunables> GameSceneConfig::DefaultPlayerClasses() {
    return {{.Name = "Stickman_x1.5",
             .Scale = 0.75f,
             .Radius = 0.3f,
             .Height = 1,
             .MoveSpeed = 2.0f,
             .MoveRate = 1}};
}

GameSceneConfig GameSceneConfig::FromText(std::string_view text, const std::string& source) {
    GameSceneConfig g;
    eng::JsonReader reader(text, source);
    reader.Read(g);
    // The mapping's problems are reported before Check adds its own, so wrong types and shapes
    // come ahead of bad ranges in the log.
    reader.Report(kConfigTag);
    Check(g, source);
    return g;
}

GameSceneConfig GameSceneConfig::Load(std::string_view path) {
    std::optional<eng::TextResource> file = eng::TextResources::Read(path);
    if (!file) {
        eng::DevLog::Error(
            kConfigTag, std::string(path) + ": the scene's tunables are missing; using the built-in values");
        // Returns the defaults directly, without passing through Check.
        return GameSceneConfig{};
    }
    // Messages from here on carry the resource's own name instead of the path that was asked for.
    return FromText(file->text, file->name);
}
