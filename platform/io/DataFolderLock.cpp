#include "platform/io/DataFolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "platform/io/IoError.hpp"

namespace Brackwell::Platform {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) : _file(folder / FileName) {
    _fd = ::open(_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_fd < 0) {
        throw IoError(fmt::format("Cannot open the lock file '{}' of the data folder: {}", _file.string(), std::strerror(errno)));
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
