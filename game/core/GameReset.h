#pragma once
// The game layer's process-wide state (the plain singletons, the static Instance of scene
// components, the static registries and caches) lives as long as its game scene: each piece
// registers here how to return to its start state, and the game scene's teardown runs them all, so
// a scene built after another has gone (Android may run main again in a live process; tools and
// tests build scenes one after another) meets nothing of the first. Every registration is also an
// eng::ProcessReset one, so the process reset of the test fixtures clears the game with the engine.

#include <functional>

class GameReset {
public:
    // Registers `reset` once per `key` (the address of the state it resets); later calls with the
    // same key are ignored, so Instance() may call this every time it creates the object.
    static void Register(const void* key, std::function<void()> reset);
    // Runs every registered reset, newest first. Registrations stay, so resets can run again.
    static void ResetAll();
};
