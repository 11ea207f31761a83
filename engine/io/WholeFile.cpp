#include "engine/io/WholeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace eng {

namespace {

std::string Why(std::string_view what, int error) {
    return std::string(what) + ": " + std::strerror(error);
}

// A name beside `file` that no other run, and no other write of this run, uses.
std::filesystem::path TemporaryBeside(const std::filesystem::path& file) {
    static std::atomic<unsigned> next{0};
    return file.parent_path() / ("." + file.filename().string() + ".part-" + std::to_string(getpid()) + "-" +
                                 std::to_string(next++));
}

// Writes `text` to a new file `part` and flushes it to the disk; empty on success, else the reason.
std::string WritePart(const std::filesystem::path& part, std::string_view text) {
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Why("cannot create " + part.string(), errno);
    std::string why;
    for (size_t done = 0; done < text.size() && why.empty();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            why = Why("cannot write " + part.string(), n < 0 ? errno : EIO);
        else
            done += static_cast<size_t>(n);
    }
    if (why.empty() && ::fsync(fd) != 0) why = Why("cannot flush " + part.string(), errno);
    if (::close(fd) != 0 && why.empty()) why = Why("cannot close " + part.string(), errno);
    return why;
}

}  // namespace

bool HoldsText(const std::filesystem::path& file, std::string_view text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    const std::string held{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return !in.bad() && held == text;
}

WriteResult WriteWholeFile(const std::filesystem::path& file, std::string_view text, bool replace) {
    std::error_code ec;
    const bool exists = std::filesystem::exists(file, ec);
    if (exists && HoldsText(file, text)) return {WriteOutcome::Unchanged, {}};
    if (exists && !replace) return {WriteOutcome::Exists, file.string() + " holds other text"};

    const std::filesystem::path part = TemporaryBeside(file);
    if (std::string why = WritePart(part, text); !why.empty()) {
        ::unlink(part.c_str());
        return {WriteOutcome::Failed, why};
    }
    WriteResult result{WriteOutcome::Written, {}};
    if (replace) {
        if (::rename(part.c_str(), file.c_str()) != 0)
            result = {WriteOutcome::Failed,
                      Why("cannot rename " + part.string() + " to " + file.string(), errno)};
    } else if (::link(part.c_str(), file.c_str()) != 0) {
        // A link is made only where no file is, so a file that appeared since the look above is kept.
        result = errno == EEXIST
                     ? WriteResult{WriteOutcome::Exists, file.string() + " holds other text"}
                     : WriteResult{WriteOutcome::Failed, Why("cannot create " + file.string(), errno)};
    }
    ::unlink(part.c_str());
    return result;
}

}  // namespace eng
