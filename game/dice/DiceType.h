#pragma once
// The kind of a die, as saved (EnemyDiceType, PlayerDiceType) and as set on die templates.

#include <cstdint>
#include <string>

enum class DiceType : int32_t {
    None = -1,
    DiceBaseAnimal = 0,
    DiceBasePlant = 1,
};

// "DiceBaseAnimal", "DiceBasePlant", "None", or the number for a value outside the enumeration.
std::string DiceTypeName(DiceType type);
