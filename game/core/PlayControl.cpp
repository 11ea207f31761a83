#include "game/core/PlayControl.h"

namespace {

class IdlePlayControl final : public PlayControl {
public:
    ::GameState GameState() const override { return ::GameState::WaitingToStart; }
    ::GameType GameType() const override { return ::GameType::Normal; }
    void OnGameStart() override {}
    void OnGameFailed() override {}
    void DelEnemy() override {}
    void ReInitPlayerBirthAfterUpgrade() override {}
    void OnTouchedChest() override {}
    void OnOpponentLost() override {}
};

IdlePlayControl idle;
PlayControl* current = nullptr;

}  // namespace

PlayControl& PlayControl::Current() {
    return current ? *current : idle;
}

PlayControl::~PlayControl() {
    // An older controller destroyed after a newer one registered must leave the newer one's
    // pointer in place.
    if (current == this) current = nullptr;
}

void PlayControl::Register() {
    current = this;
}
