// The preferences store on disk: "prefs.json" in the persistent data folder,
// loaded once at construction and rewritten whole, atomically, on Save().
// A file that cannot be read or understood is moved aside, not overwritten,
// and the store starts empty.
#pragma once

#include <filesystem>
#include <memory>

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

    std::shared_ptr<const FileSystem> _files;
    std::filesystem::path _filePath;
};

} // namespace Brackwell::Platform
