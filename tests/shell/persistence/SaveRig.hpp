// The real save-file storage over a fresh folder, with the game's components
// namespace, so tests see the file exactly as the game writes it.
#pragma once

#include <filesystem>
#include <memory>

#include "foundation/persistence/LocalPersistenceStorageService.hpp"
#include "foundation/persistence/PersistenceService.hpp"
#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "foundation/persistence/PersistentComponentRegistry.hpp"
#include "platform/io/FileSystem.hpp"
#include "tests/platform/io/TempFolderFixture.hpp"

struct SaveRig {
    TempFolder Folder;
    std::shared_ptr<Brackwell::Platform::FileSystem> Files =
        std::make_shared<Brackwell::Platform::FileSystem>(Brackwell::Platform::FileSystemSettings{Folder.Path(), {}});
    std::filesystem::path File = Folder.Path() / "save.json";

    // A storage as a fresh launch makes it; Init reads the file.
    std::shared_ptr<Brackwell::Utils::Persistence::LocalPersistenceStorageService> Launch() const {
        auto storage = std::make_shared<Brackwell::Utils::Persistence::LocalPersistenceStorageService>(
            File, "Brackwell.Dockmere.Persistence",
            Brackwell::Utils::Persistence::PersistentComponentLookup{
                Brackwell::Utils::Persistence::PersistentComponentRegistry::Shared()},
            Files);
        storage->Init();
        return storage;
    }
};
