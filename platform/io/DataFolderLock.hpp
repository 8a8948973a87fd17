// Keeps one running game per data folder: an operating-system lock (flock)
// on a lock file in the folder, held for the lifetime of this object. Two
// games on one folder would overwrite each other's saves; the lock goes with
// the process, so a killed game never locks the player out.
#pragma once

#include <filesystem>

namespace Brackwell::Platform {

class DataFolderLock {
public:
    static constexpr const char* FileName = "dockmere.lock";

    // Throws IoError saying that another game holds the folder. A folder
    // where the lock file can be neither made nor opened (read-only) is
    // logged and not locked: no game can write there anyway.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    const std::filesystem::path& FilePath() const { return _file; }
    bool IsHeld() const { return _fd >= 0; }

private:
    std::filesystem::path _file;
    int _fd = -1;
};

} // namespace Brackwell::Platform
