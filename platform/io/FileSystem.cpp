#include "platform/io/FileSystem.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/core/Log.hpp"
#include "platform/io/IoError.hpp"

namespace Brackwell::Platform {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int err) { return std::strerror(err); }

[[noreturn]] void ThrowIo(std::string_view what, const fs::path& path, int err) {
    throw IoError(fmt::format("{} '{}': {}", what, path.string(), ErrnoText(err)));
}

// Closes the descriptor on every path out of a scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return _fd; }
    // Closes now so that a failing close is seen; returns errno or 0.
    int Close() {
        int fd = std::exchange(_fd, -1);
        return fd >= 0 && ::close(fd) != 0 ? errno : 0;
    }

private:
    int _fd;
};

int WriteFully(int fd, std::string_view text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return 0;
}

int FsyncRetry(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

fs::path ParentOrCurrent(const fs::path& path) {
    fs::path parent = path.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

} // namespace

fs::path FileSystem::DefaultPersistentDataPath() {
    // A relative XDG_DATA_HOME is invalid by the base-directory rules and ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "dockmere";
    }
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) home = pw->pw_dir;
    }
    if (!home || !*home) {
        throw IoError("No persistent data folder: neither XDG_DATA_HOME nor HOME is set");
    }
    return fs::path(home) / ".local" / "share" / "dockmere";
}

FileSystem::FileSystem(FileSystemSettings settings)
    : _persistentDataPath(settings.PersistentDataPath.empty() ? DefaultPersistentDataPath()
                                                              : std::move(settings.PersistentDataPath)),
      _streamingAssetsPath(std::move(settings.StreamingAssetsPath)) {
    std::error_code ec;
    fs::create_directories(_persistentDataPath, ec);
    if (ec || !fs::is_directory(_persistentDataPath)) {
        throw IoError(fmt::format("Cannot create the persistent data folder '{}': {}", _persistentDataPath.string(),
                                  ec ? ec.message() : std::string("not a folder")));
    }
}

bool FileSystem::Exists(const fs::path& path) const {
    std::error_code ec;
    return fs::exists(path, ec);
}

std::string FileSystem::ReadAllText(const fs::path& path, std::size_t maxBytes) const {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) ThrowIo("Cannot read file", path, errno);
    struct stat st{};
    if (::fstat(fd.Get(), &st) != 0) ThrowIo("Cannot read file", path, errno);
    if (S_ISDIR(st.st_mode)) ThrowIo("Cannot read file", path, EISDIR);
    auto tooLarge = [&] {
        throw IoError(fmt::format("Cannot read file '{}': it is larger than the {} bytes such a file may have", path.string(),
                                  maxBytes));
    };
    if (st.st_size > 0 && static_cast<std::uintmax_t>(st.st_size) > maxBytes) tooLarge();
    std::string text;
    if (st.st_size > 0) text.reserve(static_cast<std::size_t>(st.st_size));
    char buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd.Get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowIo("Cannot read file", path, errno);
        }
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
        // A file that grows while it is read, or reports no size, is held to the same limit.
        if (text.size() > maxBytes) tooLarge();
    }
    return text;
}

namespace {

// A writer killed between creating its temporary file and the rename leaves
// the temporary behind; the next successful write of the same file sweeps
// them up, so they do not pile up over many sessions.
void RemoveStaleTemporaries(const fs::path& folder, const std::string& name, const std::string& keep) {
    const std::string prefix = "." + name + ".tmp-";
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (entry.size() == prefix.size() + 6 && entry.rfind(prefix, 0) == 0 && entry != keep) {
            fs::remove(it->path(), ec);
            ec.clear();
        }
    }
}

} // namespace

fs::path FileSystem::LastGoodPath(const fs::path& path) {
    fs::path copy = path;
    copy += ".last-good";
    return copy;
}

int FileSystem::Sync(int fd, const fs::path&) const { return FsyncRetry(fd); }

namespace {

// Gives the current file a second name, LastGoodPath, replacing the older
// copy in one rename; a folder without hard links gets a copy instead. A
// failure loses only the fallback, not the write, so it is logged.
void KeepAsLastGood(const fs::path& path) {
    const fs::path lastGood = FileSystem::LastGoodPath(path);
    fs::path staging = ParentOrCurrent(path) / ("." + lastGood.filename().string() + ".tmp");
    ::unlink(staging.c_str());
    std::error_code ec;
    if (::link(path.c_str(), staging.c_str()) != 0) {
        const int err = errno;
        if (err == ENOENT) return; // nothing to keep yet
        if (err != EPERM && err != ENOTSUP && err != EXDEV) ec = std::error_code(err, std::generic_category());
        else fs::copy_file(path, staging, fs::copy_options::overwrite_existing, ec);
    }
    if (!ec && ::rename(staging.c_str(), lastGood.c_str()) != 0) ec = std::error_code(errno, std::generic_category());
    // A writer killed between its two renames leaves the last good copy as a
    // second name of the current file; rename between two names of one file
    // does nothing, so the staging name would outlive the write.
    if (!ec) ::unlink(staging.c_str());
    if (ec) {
        ::unlink(staging.c_str());
        Log::Warning(fmt::format("Cannot keep '{}' as the last good copy of '{}': {}", lastGood.filename().string(),
                                 path.filename().string(), ec.message()));
    }
}

} // namespace

void FileSystem::WriteAllTextAtomic(const fs::path& path, std::string_view text, KeepPrevious keepPrevious) const {
    const fs::path folder = ParentOrCurrent(path);
    std::string tmpl = (folder / fmt::format(".{}.tmp-XXXXXX", path.filename().string())).string();
    std::vector<char> tmpName(tmpl.begin(), tmpl.end());
    tmpName.push_back('\0');
    FileDescriptor fd(::mkostemp(tmpName.data(), O_CLOEXEC));
    if (fd.Get() < 0) ThrowIo("Cannot write file", path, errno);
    const fs::path tmpPath(tmpName.data());

    auto fail = [&](std::string_view what, int err) {
        fd.Close();
        ::unlink(tmpPath.c_str());
        ThrowIo(what, path, err);
    };

    // Keep the mode of the file being replaced; a new file is readable by all
    // like any other the process creates (mkstemp alone would make it 0600).
    struct stat old{};
    mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    if (::fchmod(fd.Get(), mode) != 0) fail("Cannot write file", errno);
    if (int err = WriteFully(fd.Get(), text)) fail("Cannot write file", err);
    if (int err = Sync(fd.Get(), tmpPath)) fail("Cannot sync file", err);
    if (int err = fd.Close()) fail("Cannot write file", err);
    if (keepPrevious == KeepPrevious::Yes) KeepAsLastGood(path);
    if (::rename(tmpPath.c_str(), path.c_str()) != 0) fail("Cannot replace file", errno);

    RemoveStaleTemporaries(folder, path.filename().string(), tmpPath.filename().string());

    // The new content is in place now; a folder that will not sync makes the
    // rename less durable but is not a failed write.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    int err = dir.Get() < 0 ? errno : Sync(dir.Get(), folder);
    if (err != 0 && err != EINVAL) {
        Log::Warning(fmt::format("Cannot sync folder '{}' after writing '{}': {}", folder.string(),
                                 path.filename().string(), ErrnoText(err)));
    }
}

bool FileSystem::Delete(const fs::path& path) const {
    if (::unlink(path.c_str()) == 0) return true;
    if (errno == ENOENT) return false;
    ThrowIo("Cannot delete file", path, errno);
}

fs::path FileSystem::MoveAside(const fs::path& path, std::string_view suffix) const {
    const std::string base = fmt::format("{}{}-{}", path.filename().string(), suffix, UtcStamp());
    const fs::path folder = ParentOrCurrent(path);
    for (int n = 1; n < 10000; ++n) {
        fs::path target = folder / (n == 1 ? base : fmt::format("{}-{}", base, n));
        // A hard link fails when the name is taken, so an earlier file is never
        // replaced; only then is the old name removed.
        if (::link(path.c_str(), target.c_str()) == 0) {
            if (::unlink(path.c_str()) != 0) {
                int err = errno;
                ::unlink(target.c_str());
                ThrowIo("Cannot move aside file", path, err);
            }
            return target;
        }
        if (errno == EEXIST) continue;
        if (errno != EPERM && errno != ENOTSUP && errno != EXDEV) ThrowIo("Cannot move aside file", path, errno);
        // Folders without hard links: rename only onto a free name.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return target;
        if (errno == EEXIST) continue;
        ThrowIo("Cannot move aside file", path, errno);
    }
    throw IoError(fmt::format("Cannot move aside file '{}': no free name", path.string()));
}

} // namespace Brackwell::Platform
