// Wires the save file into the project scope: the storage over the file the
// settings name, the persistence service over it, the pause auto-save and the
// start-up that loads the file and starts the auto-saves. Component kinds are
// looked up in the game's own registry only.
#pragma once

#include <memory>

#include "foundation/persistence/PersistenceData.hpp"
#include "platform/di/IInstaller.hpp"
#include "platform/io/FileSystem.hpp"

namespace Brackwell::Dockmere::Persistence {

class PersistenceInstaller : public Platform::IInstaller {
public:
    PersistenceInstaller(::Brackwell::Utils::Persistence::PersistenceData data,
                         std::shared_ptr<const Platform::FileSystem> fileSystem);

    void InstallBindings(Platform::Container& container) override;

private:
    ::Brackwell::Utils::Persistence::PersistenceData _data;
    std::shared_ptr<const Platform::FileSystem> _fileSystem;
};

} // namespace Brackwell::Dockmere::Persistence
