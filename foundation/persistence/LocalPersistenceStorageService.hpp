// The save file: one JSON document read whole at start-up into the list of
// saved objects and written whole on demand. Writes replace the file
// atomically and keep the file they replace as its last good copy; a damaged
// file is moved aside, never deleted, and the game goes on with the last good
// copy (or, without one, an empty store). A bad value inside a component
// costs that value only (see JsonValueReader).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/persistence/ComponentBindingJsonConverter.hpp"
#include "foundation/persistence/ComponentBindingListJsonConverter.hpp"
#include "foundation/persistence/IPersistenceStorageService.hpp"
#include "foundation/persistence/PersistentObjectListConverter.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "platform/io/FileSystem.hpp"

namespace Brackwell::Utils::Persistence {

class LocalPersistenceStorageService : public IPersistenceStorageService {
public:
    DOCKMERE_INJECT(LocalPersistenceStorageService, std::filesystem::path, std::string, PersistentComponentLookup,
                    std::shared_ptr<const Platform::FileSystem>)
    LocalPersistenceStorageService(std::filesystem::path filePath, std::string componentsNamespace,
                                   PersistentComponentLookup lookup, std::shared_ptr<const Platform::FileSystem> fileSystem);

    // A missing file is created as "[]". A file that cannot be read or parsed
    // is logged and moved aside, and the last good copy is loaded, or, when
    // that cannot be read either, the store starts empty.
    void Init() override;
    // Does nothing before a completed load or after Reset/Pause. A failed
    // write is logged and the old file kept; it never throws.
    void Save() override;
    void Reset() override;
    void Pause() override;
    void Add(std::shared_ptr<PersistentObject> obj) override;
    const std::vector<std::shared_ptr<PersistentObject>>& GetAll() const override;

    const std::filesystem::path& FilePath() const { return _filePath; }
    bool IsLoaded() const { return _isLoaded; }

    // The document text for the list, as Save writes it.
    std::string Serialize(const std::vector<std::shared_ptr<PersistentObject>>& objects) const;
    // The list for a document; throws for text that is no save file.
    std::vector<std::shared_ptr<PersistentObject>> Deserialize(const std::string& text) const;

private:
    void Write();
    // Reads path into _objects; false with the reason when it is no save file.
    bool TryLoad(const std::filesystem::path& path, std::string& reason);
    void SetAsideUnreadable(const std::string& reason);

    std::filesystem::path _filePath;
    std::shared_ptr<const Platform::FileSystem> _fileSystem;
    ComponentBindingJsonConverter _bindingConverter;
    ComponentBindingListJsonConverter _bindingListConverter;
    PersistentObjectListConverter _objectListConverter;
    std::vector<std::shared_ptr<PersistentObject>> _objects;
    bool _isLoaded = false;
    bool _isReset = false;
    bool _isPause = false;
    // Set when a damaged file could not be moved aside: writing would destroy it.
    bool _isWriteBlocked = false;
};

} // namespace Brackwell::Utils::Persistence
