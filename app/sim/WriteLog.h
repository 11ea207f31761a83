#pragma once
// The sim's log of acknowledged writes (--acknowledge FILE), for the kill rounds: a "commit" line as
// a transaction is about to land, a "write" line once it reached the saved game, each with what the
// save holds then, and one line each time the play moves on (state or kind of level), so a round
// killed at any moment knows what the save must hold (the last write, or the commit in flight after
// it) and what was going on. Each line is one write(2): it is in the file the moment it is made,
// whatever kills the process next.
//
//   commit frame 5123 Completed Boss: level 5, coins 480, next kind 2, upgrades 2/2/1
//   write frame 5123 Completed Boss: level 5, coins 480, next kind 2, upgrades 2/2/1
//   phase frame 5200 Completed Boss

#include <string>

namespace eng {
class SqliteSettingsStore;
}

class WriteLog {
public:
    // Opens (and empties) `file`; false when it cannot be written.
    bool Open(const std::string& file);
    ~WriteLog();

    // Logs every commit of `store` from now on.
    void Watch(eng::SqliteSettingsStore& store);
    // Once a frame: notes the frame and logs a phase line when the state or the kind changed.
    void Frame(int frame);

private:
    void Put(const std::string& line) const;
    std::string Where() const;

    int fd_ = -1;
    int frame_ = 0;
    int phase_ = -1;  // the state and kind of the last phase line
};
