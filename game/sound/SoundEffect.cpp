/*
 * Gives each effect its short name. SoundBank writes these names into its header and compares them
 * on reading, so changing one makes an existing bank unreadable.
 */
#include "game/sound/SoundEffect.h"

const char* SoundEffectName(SoundEffect effect) {
    switch (effect) {
        case SoundEffect::Throw:
            return "throw";
        case SoundEffect::Land:
            return "land";
        case SoundEffect::Clash:
            return "clash";
        case SoundEffect::Coin:
            return "coin";
        case SoundEffect::Win:
            return "win";
        case SoundEffect::Loss:
            return "loss";
        case SoundEffect::Tap:
            return "tap";
    }
    // Reached only by a value outside the enum.
    return "?";
}
