#pragma once
// Process-wide instances (plain singletons made on first use, components that register a static
// Instance, static registries) each register how to return to their start state. ResetAll() runs
// every registered reset; every test fixture calls it so no test sees another's leftovers.

#include <functional>

namespace eng {

class ProcessReset {
public:
    // Registers `reset` once per `key` (the address of the state it resets); later calls with the
    // same key are ignored, so Instance() may call this every time it creates the object.
    static void Register(const void* key, std::function<void()> reset);
    // Runs every registered reset, newest first. Registrations stay, so resets can run again.
    static void ResetAll();
};

}  // namespace eng
