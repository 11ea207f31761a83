#pragma once
// The main scene's tunables: the lane's size and walls, where the stands and the dice hand are, the
// camera, the light and colours, and the stickman size classes (scale, controller capsule and walking
// speed per class). They live in one data file, Scene/GameScene.json, read with the JSON mapping;
// the defaults here are the shipped values, so a key left out keeps them.
//
// Positions are in the lane's frame (the unit container's): +z runs up the lane from the player's
// end, the enemies walk towards smaller z, and the defeat line sits at z = −3. The lane's ground top
// is at y = 0.
//
// Bad data never stops the game: a missing or unreadable file, a value of the wrong type or one out
// of its range is a dev-log line under "scene" naming the file and the key, and that value keeps its
// default (a bad size-class entry is dropped; a class the file lacks keeps its built-in entry).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Color.h"

struct LaneTunables {
    float Width = 8;    // inner width across the lane (x), wall to wall
    float Length = 28;  // inner length along the lane (z), back wall to front wall
    float BackZ = -7;   // z of the back wall's inner face (the player's end)
    float GroundThickness = 1;
    float WallThickness = 0.3f;
    float WallHeight = 0.45f;  // what is drawn
    // The walls' colliders stand this high, above the dice hand, so a thrown die never clears them.
    float WallColliderHeight = 3;
    float WaterSize = 160;  // the water plane around the lane, edge length
};

struct StandTunables {
    eng::Vec3 Position{0, 0, 0};  // the spawner's own place; its stands are spread around it
    float SpaceLength = 4;  // the player's: width the stands spread over; the enemy's: gap between stands
    int Count = 3;          // stands made
    float StandScale = 0.8f;
};

// The player's throw: upward launch speed, horizontal speed at full strength (units per second), and
// the finger's stroke in canvas units per unit of strength (1000: the whole range in under 4 cm of
// thumb on a phone; docs/throw.md).
struct ThrowTunables {
    float VerSpeed = 3;
    float HorSpeed = 15;
    float DisRate = 1000;
};

struct CameraTunables {
    eng::Vec3 Position{0, 18, -17};
    eng::Vec3 LookAt{0, 0, 4};
    float NearClip = 0.3f;
    float FarClip = 150;
    // Parts of the screen kept clear of the lane (fractions of its width and height): the sides, and
    // the top and bottom where the screens put their bars and buttons.
    float SideMargin = 0.02f;
    float TopMargin = 0.1f;
    float BottomMargin = 0.04f;
    // How tall the tallest enemy at the far end stands: it must not be cut off at the top.
    float FarHeight = 2.6f;
};

struct LightTunables {
    eng::Vec3 Direction{-0.4f, -1.0f, 0.55f};
    float FogStart = 40;
    float FogEnd = 110;
};

struct ColorTunables {
    eng::Color Sky = eng::Color::Hex(0x8fd3ff);
};

// Where the start screen lays its upgrade items out: points in the lane's frame that the items are
// centred on on screen. They stand in a row up the lane from the spawn stands, far enough that an
// item (and its slide-in from below) never hides the stands or the die in its holder on any
// portrait phone: the stickman-count item on the left until that upgrade's third level and on the
// right from then on, the spawn-interval item in the middle and the dice-interval item, which comes
// last, where the stickman-count item was at first.
struct UpgradeAnchorTunables {
    eng::Vec3 Dice{-2.9f, 1.2f, -1};
    eng::Vec3 PlayerBirth_0{-2.9f, 1.2f, -1};
    eng::Vec3 PlayerBirth_1{0, 1.2f, -1};
    eng::Vec3 PlayerBirth_2{2.9f, 1.2f, -1};
};

// One stickman size class: its template's scale, the controller capsule in the template's own
// units (scaled with it) and the walking speed (MoveSpeed × MoveRate units per second).
struct UnitClassTunables {
    std::string Name;  // a size-class text, "Stickman_x1" to "Stickman_x5"
    float Scale = 1;
    float Radius = 0.3f;
    float Height = 1;
    float MoveSpeed = 1.5f;
    float MoveRate = 1;
};

struct GameSceneConfig {
    static constexpr std::string_view kPath = "Scene/GameScene";

    LaneTunables Lane;
    StandTunables PlayerBirth{.Position = {0, 0, -4.6f}, .SpaceLength = 4.8f, .Count = 3, .StandScale = 0.8f};
    StandTunables EnemyBirth{.Position = {0, 0, 15.5f}, .SpaceLength = 2.5f, .Count = 6, .StandScale = 0.85f};
    eng::Vec3 DiceHand{0, 1, -5.6f};  // the hand 1 unit above the ground, behind the stands
    ThrowTunables Throw;
    CameraTunables Camera;
    LightTunables Light;
    ColorTunables Colors;
    UpgradeAnchorTunables UpgradeAnchors;
    std::vector<UnitClassTunables> EnemyClasses = DefaultEnemyClasses();
    std::vector<UnitClassTunables> PlayerClasses = DefaultPlayerClasses();

    // Where the lane's walls stand (inner faces).
    float FrontZ() const { return Lane.BackZ + Lane.Length; }
    float CentreZ() const { return Lane.BackZ + Lane.Length * 0.5f; }
    // The entry for a class, or nullptr.
    const UnitClassTunables* EnemyClass(std::string_view name) const;
    const UnitClassTunables* PlayerClass(std::string_view name) const;

    static std::vector<UnitClassTunables> DefaultEnemyClasses();
    static std::vector<UnitClassTunables> DefaultPlayerClasses();

    // Reads text resource `path`; problems go to the dev log and keep the defaults as said above.
    static GameSceneConfig Load(std::string_view path = kPath);
    // The same from text already read; `source` names it in messages.
    static GameSceneConfig FromText(std::string_view text, const std::string& source);
};
