#pragma once
// Progress of a long piece of work, a line each tenth of the way ("levels: 3000/10000"), so a run
// over thousands of files shows it is moving. Work shorter than `longWork` steps prints nothing.

#include <cstdint>
#include <iosfwd>
#include <string>

class Progress {
public:
    static constexpr int64_t kLongWork = 1000;

    Progress(std::ostream& out, std::string label, int64_t total, int64_t longWork = kLongWork);
    // One step done.
    void Step();

private:
    std::ostream& out_;
    std::string label_;
    int64_t total_;
    bool shown_;
    int64_t done_ = 0;
    int64_t nextTenth_ = 1;
};
