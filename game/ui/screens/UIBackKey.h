#pragma once
// The phone's back button on the game's screens: on the play screen it does what the home button
// does (the level is given up and set up again behind the start screen); on the start screen there
// is nowhere further back in the game, so the press goes to the phone, which shows its home screen.
// A result screen keeps its press: its reward waits for the claim, and leaving there would skip it.

#include "engine/core/Component.h"

class UIBackKey : public eng::Component {
public:
    void Update() override;
};
