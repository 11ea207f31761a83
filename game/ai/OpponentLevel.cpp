/*
 * Answers for the level at any moment, through one registered pointer with a local idle object
 * behind it.
 */
#include "game/ai/OpponentLevel.h"

namespace {

class IdleLevel final : public OpponentLevel {
public:
    ::GameState GameState() const override { return ::GameState::WaitingToStart; }
    ::GameType GameType() const override { return ::GameType::Normal; }
    void OnTouchedChest() override {}
    void OnOpponentLost() override {}
};

OpponentLevel* registered = nullptr;

}  // namespace

OpponentLevel& OpponentLevel::Current() {
    static IdleLevel idle;
    return registered ? *registered : idle;
}

OpponentLevel::~OpponentLevel() {
    // An older level destroyed after a newer one registered must not clear the newer one's
    // pointer, hence the comparison.
    if (registered == this) registered = nullptr;
}

void OpponentLevel::Register() {
    registered = this;
}
