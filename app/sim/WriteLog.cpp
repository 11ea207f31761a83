/*
 * Appends a line to a file for each commit the settings store reports and for each change of game
 * state or level kind. Open comes first, Watch hooks the log to the store, and Frame is to be
 * called every frame, because commit lines carry the last frame number it was given. Without an
 * open file, nothing is written.
 */
#include "app/sim/WriteLog.h"

#include <fcntl.h>
#include <unistd.h>

#include "engine/io/SqliteSettingsStore.h"
#include "game/core/SavedProgress.h"
#include "game/flow/PlayManager.h"

namespace {

const char* StateName(GameState s) {
    switch (s) {
    case GameState::WaitingToStart: return "WaitingToStart";
    case GameState::PrePlaying: return "PrePlaying";
    case GameState::Playing: return "Playing";
    case GameState::Failed: return "Failed";
    case GameState::Completed: return "Completed";
    }
    // No default case, so compilers can warn when a new state is missing above; this line covers
    // values outside the enum.
    return "?";
}

const char* KindName(GameType t) {
    switch (t) {
    case GameType::Normal: return "Normal";
    case GameType::Chest: return "Chest";
    case GameType::Boss: return "Boss";
    }
    return "?";
}

}  // namespace

bool WriteLog::Open(const std::string& file) {
    // Empties an older file, then puts every write at its end.
    fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    return fd_ >= 0;
}

WriteLog::~WriteLog() {
    if (fd_ >= 0) ::close(fd_);
}

void WriteLog::Watch(eng::SqliteSettingsStore& store) {
    // The listener holds `this`, so the log must stay alive and in place as long as the store may
    // call it.
    store.SetCommitListener([this](bool landed) {
        Put(std::string(landed ? "write" : "commit") + " frame " + std::to_string(frame_) + " " + Where() + ": " +
            SavedProgress::Line() + "\n");
    });
}

void WriteLog::Frame(int frame) {
    frame_ = frame;
    if (fd_ < 0) return;
    const PlayManager& play = PlayManager::Instance();
    // Packs both values into one number, so one comparison sees either change: state 2 with kind 1
    // gives 17. This stays unique while kinds are below 8.
    const int phase = static_cast<int>(play.GameState()) * 8 + static_cast<int>(play.GameType());
    if (phase == phase_) return;
    phase_ = phase;
    Put("phase frame " + std::to_string(frame_) + " " + Where() + "\n");
}

std::string WriteLog::Where() const {
    const PlayManager& play = PlayManager::Instance();
    return std::string(StateName(play.GameState())) + " " + KindName(play.GameType());
}

void WriteLog::Put(const std::string& line) const {
    if (fd_ < 0) return;
    // One direct write per line with no buffer in the process, so lines already written survive if
    // the process is killed.
    [[maybe_unused]] const ssize_t w = ::write(fd_, line.data(), line.size());
}
