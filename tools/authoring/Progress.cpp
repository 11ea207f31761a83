#include "tools/authoring/Progress.h"

#include <ostream>

Progress::Progress(std::ostream& out, std::string label, int64_t total, int64_t longWork)
    : out_(out), label_(std::move(label)), total_(total), shown_(total >= longWork) {}

void Progress::Step() {
    ++done_;
    if (!shown_) return;
    // A line each time another tenth of the total is done.
    if (done_ * 10 < nextTenth_ * total_) return;
    while (done_ * 10 >= nextTenth_ * total_) ++nextTenth_;
    out_ << label_ << ": " << done_ << "/" << total_ << std::endl;
}
