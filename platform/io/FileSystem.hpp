// The folders the game may use and the file operations it relies on: text
// reads with clear errors, crash-safe whole-file writes, deletes that do not
// mind a missing file, and moving a damaged file aside without losing it.
// The sync and move-aside steps are virtual so tests can watch or break them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace Brackwell::Platform {

struct FileSystemSettings {
    // Where saved data lives; empty means $XDG_DATA_HOME/dockmere, else
    // $HOME/.local/share/dockmere. Created when missing.
    std::filesystem::path PersistentDataPath;
    // The shipped read-only content folder.
    std::filesystem::path StreamingAssetsPath;
};

// Whether a whole-file write keeps the file it replaces as its last good copy.
enum class KeepPrevious { No, Yes };

class FileSystem {
public:
    // The largest file ReadAllText reads; anything bigger is no file of ours.
    static constexpr std::size_t MaxReadBytes = 64u * 1024u * 1024u;

    // Throws IoError when the persistent data folder cannot be found or made.
    explicit FileSystem(FileSystemSettings settings = {});
    virtual ~FileSystem() = default;
    FileSystem(const FileSystem&) = default;
    FileSystem& operator=(const FileSystem&) = default;

    const std::filesystem::path& PersistentDataPath() const { return _persistentDataPath; }
    const std::filesystem::path& StreamingAssetsPath() const { return _streamingAssetsPath; }

    // The folder that an empty setting resolves to, from the environment.
    static std::filesystem::path DefaultPersistentDataPath();

    bool Exists(const std::filesystem::path& path) const;
    // The whole file as bytes; throws IoError naming the file, also for a
    // file larger than maxBytes (which is not read).
    std::string ReadAllText(const std::filesystem::path& path, std::size_t maxBytes = MaxReadBytes) const;
    // Replaces the file so that, whatever happens (crash, full disk), it holds
    // either its old or its new content in full: the text goes to a temporary
    // file in the same folder, is synced, renamed over the target, and the
    // folder is synced. On failure the old file is kept, the temporary file is
    // removed and IoError is thrown. With KeepPrevious::Yes the file being
    // replaced (always a whole earlier write) becomes LastGoodPath(path).
    void WriteAllTextAtomic(const std::filesystem::path& path, std::string_view text,
                            KeepPrevious keepPrevious = KeepPrevious::No) const;
    // Where a write with KeepPrevious::Yes keeps the previous version: "<name>.last-good".
    static std::filesystem::path LastGoodPath(const std::filesystem::path& path);
    // True when a file was removed; a missing file is no failure. Throws
    // IoError for anything else that stops the removal.
    bool Delete(const std::filesystem::path& path) const;
    // Renames a damaged file to "<name><suffix>-<UTC timestamp>" in its folder
    // (with "-2", "-3", ... when that name is taken), never replacing an
    // earlier file. Returns the new path; throws IoError when it cannot.
    virtual std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view suffix) const;

protected:
    // Makes what was written to fd durable; returns errno or 0. `path` names
    // the file or folder behind fd.
    virtual int Sync(int fd, const std::filesystem::path& path) const;

private:
    std::filesystem::path _persistentDataPath;
    std::filesystem::path _streamingAssetsPath;
};

} // namespace Brackwell::Platform
