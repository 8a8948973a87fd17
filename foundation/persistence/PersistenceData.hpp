// The save file's settings: its name in the persistent-data folder and the
// components namespace cut from kind names in the file.
#pragma once

#include <filesystem>
#include <string>

#include "platform/io/FileSystem.hpp"

namespace Brackwell::Utils::Persistence {

class PersistenceData {
public:
    PersistenceData(std::string file, std::string componentsNamespace)
        : _file(std::move(file)), _namespace(std::move(componentsNamespace)) {}

    std::filesystem::path GetFilePath(const Platform::FileSystem& fileSystem) const {
        return fileSystem.PersistentDataPath() / _file;
    }
    const std::string& GetNamespace() const { return _namespace; }

private:
    std::string _file;
    std::string _namespace;
};

} // namespace Brackwell::Utils::Persistence
