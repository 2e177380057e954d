/*
 * Reads a whole regular file into a string within a size limit, or gives a reason why not. Type
 * and size are checked on the open descriptor, so they describe the very file that is then read.
 */
#include "engine/json/file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/fd.h"

namespace Engine {
namespace {

std::string Megabytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

}  // namespace

std::optional<std::string> ReadFileText(const std::filesystem::path& file, std::size_t limit, std::string& reason) {
    // Non-blocking, so that opening a FIFO returns at once; fstat then turns it away.
    Fd fd(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) {
        reason = "cannot be read";
        return std::nullopt;
    }
    // Zeroed, so that the mode tested below is defined even when fstat fails.
    struct stat info {};
    if (fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        reason = S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a regular file";
        return std::nullopt;
    }
    const auto tooBig = [&] {
        reason = "is larger than " + Megabytes(limit);
        return std::nullopt;
    };
    if (static_cast<std::uintmax_t>(info.st_size) > limit) return tooBig();
    std::string text;
    text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    // The file may grow while read: read what fstat promised, then make sure nothing follows.
    for (;;) {
        // A full buffer must grow before the next read, since a read of zero bytes would look like
        // the end. A 100-byte file fills 100, grows to 4196, reads 0 and is cut back to 100.
        if (got == text.size()) {
            if (text.size() > limit) return tooBig();
            text.resize(text.size() + 4096);
        }
        const ssize_t n = read(fd.Get(), text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = "cannot be read";
            return std::nullopt;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    // The last 4096 bytes of growth can carry the total past the limit.
    if (got > limit) return tooBig();
    text.resize(got);
    return text;
}

}  // namespace Engine
