#include "platform/io/DataFolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "platform/core/Log.hpp"
#include "platform/io/IoError.hpp"

namespace Brackwell::Platform {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) : _file(folder / FileName) {
    _fd = ::open(_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock works on a descriptor opened for reading too, so a lock file
    // left read-only still serves.
    if (_fd < 0) _fd = ::open(_file.c_str(), O_RDONLY | O_CLOEXEC);
    if (_fd < 0) {
        // A folder where not even the lock file can be made takes no writes
        // from any game, so no game can undo another's: the run goes on.
        Log::Warning(fmt::format("Cannot open the lock file '{}' of the data folder ({}); running without it", _file.string(),
                                 std::strerror(errno)));
        return;
    }
    int result;
    do {
        result = ::flock(_fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int err = errno;
        ::close(_fd);
        _fd = -1;
        if (err == EWOULDBLOCK) {
            throw IoError(fmt::format("The data folder '{}' is in use by another running game; close that one first",
                                      folder.string()));
        }
        throw IoError(fmt::format("Cannot lock the data folder '{}': {}", folder.string(), std::strerror(err)));
    }
}

DataFolderLock::~DataFolderLock() {
    // Closing the descriptor releases the lock; the file stays for the next run.
    if (_fd >= 0) ::close(_fd);
}

} // namespace Brackwell::Platform
