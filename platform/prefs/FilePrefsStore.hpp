// The preferences store on disk: "prefs.json" in the persistent data folder,
// loaded once at construction and rewritten whole, atomically, on Save(),
// keeping the file it replaces as its last good copy. An entry that cannot be
// understood is dropped with a warning; a file that cannot be read or parsed
// is moved aside, not overwritten, and the last good copy is loaded instead
// (without one the store starts empty).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/io/FileSystem.hpp"
#include "platform/prefs/TablePrefsStore.hpp"

namespace Brackwell::Platform {

class FilePrefsStore : public TablePrefsStore {
public:
    static constexpr const char* FileName = "prefs.json";

    explicit FilePrefsStore(std::shared_ptr<const FileSystem> files);

    bool Save() override;
    const std::filesystem::path& FilePath() const { return _filePath; }

private:
    void Load();
    bool TryLoad(const std::filesystem::path& path, std::string& reason);

    std::shared_ptr<const FileSystem> _files;
    std::filesystem::path _filePath;
};

} // namespace Brackwell::Platform
