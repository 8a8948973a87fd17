/*
 * Keeps the saved objects in memory as one list and moves that list between memory and a JSON
 * file. Init fills the list from the file or its last good copy, or leaves it empty, and marks the
 * store loaded; until then Add and GetAll throw and Save does nothing. Loading goes through
 * TryLoad and Deserialize, saving through Write and Serialize, with one chain of converters
 * serving both directions. A failed read or parse ends in a log entry and a usable store, and the
 * reset, pause and write-blocked flags each stop Write.
 */
#include "foundation/persistence/LocalPersistenceStorageService.hpp"

#include <exception>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "foundation/extensions/TypeTaggedLogger.hpp"
#include "foundation/persistence/PersistenceIdJsonConverter.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/JsonDepthLimit.hpp"

namespace Brackwell::Utils::Persistence {

namespace {

using Logger = Logging::TypeTaggedLogger<LocalPersistenceStorageService>;

} // namespace

// Each list converter is built from the converter before it, so the three converter fields must
// stay declared in this order.
LocalPersistenceStorageService::LocalPersistenceStorageService(std::filesystem::path filePath, std::string componentsNamespace,
                                                               PersistentComponentLookup lookup,
                                                               std::shared_ptr<const Platform::FileSystem> fileSystem)
    : _filePath(std::move(filePath)),
      _fileSystem(std::move(fileSystem)),
      _bindingConverter(std::move(componentsNamespace), std::move(lookup)),
      _bindingListConverter(_bindingConverter),
      _objectListConverter(_bindingListConverter) {
    // Tests the field, because the parameter has already been moved from.
    if (!_fileSystem) throw Platform::ArgumentNull("fileSystem");
}

void LocalPersistenceStorageService::Init() {
    const std::filesystem::path lastGood = Platform::FileSystem::LastGoodPath(_filePath);
    if (!_fileSystem->Exists(_filePath)) {
        // Only a run that set a damaged file aside and ended before its first
        // write leaves the last good copy without the file: the copy is the save.
        std::string reason;
        if (_fileSystem->Exists(lastGood) && TryLoad(lastGood, reason)) {
            Logger::SelfLogWarning("Save file '" + _filePath.string() + "' is missing; loaded its last good copy '" +
                                   lastGood.string() + "' instead");
            _isLoaded = true;
            return;
        }
        // Reached when there is no last good copy or it failed to load. Write is called directly
        // because Save would return while _isLoaded is still false.
        _objects.clear();
        Write();
        if (!_fileSystem->Exists(_filePath)) {
            // The first write failed (and said so); the game still runs, and the
            // next pause tries again.
            _isLoaded = true;
            return;
        }
    }
    // A file created just above is read back here too, so a new store and an existing one finish
    // through the same load.
    std::string reason;
    if (TryLoad(_filePath, reason)) {
        _isLoaded = true;
        return;
    }
    SetAsideUnreadable(reason);
}

// _objects is assigned only after Deserialize returns, so a failed load leaves the earlier list in
// place. The reason is the bare message when reading fails, and starts with the exception kind
// when the content is bad.
bool LocalPersistenceStorageService::TryLoad(const std::filesystem::path& path, std::string& reason) {
    std::string text;
    try {
        text = _fileSystem->ReadAllText(path);
    } catch (const std::exception& e) {
        reason = e.what();
        return false;
    }
    try {
        _objects = Deserialize(text);
    } catch (const std::exception& e) {
        reason = std::string(Platform::ExceptionKind(e)) + ": " + e.what();
        return false;
    }
    return true;
}

void LocalPersistenceStorageService::SetAsideUnreadable(const std::string& reason) {
    std::string where;
    try {
        where = "moved to '" + _fileSystem->MoveAside(_filePath, ".corrupt").string() + "'";
    } catch (const std::exception& e) {
        // Left where it is, and never overwritten this run.
        _isWriteBlocked = true;
        where = std::string("could not be moved aside (") + e.what() + "), so nothing is saved this run";
    }
    _objects.clear();
    _isLoaded = true;
    const std::filesystem::path lastGood = Platform::FileSystem::LastGoodPath(_filePath);
    // Logged as it stands when no copy exists; a failed TryLoad replaces it with its own reason.
    std::string lastGoodReason = "there is none";
    if (_fileSystem->Exists(lastGood) && TryLoad(lastGood, lastGoodReason)) {
        Logger::SelfLogError("Save file '" + _filePath.string() + "' is unreadable (" + reason + "); " + where);
        Logger::SelfLogWarning("Loaded the last good copy of the save file, '" + lastGood.string() +
                               "', instead of starting with an empty store");
        return;
    }
    _objects.clear();
    Logger::SelfLogError("Save file '" + _filePath.string() + "' is unreadable (" + reason + "); " + where +
                         "; no last good copy can be loaded (" + lastGoodReason + "); starting with an empty store");
}

void LocalPersistenceStorageService::Save() {
    // Before a load the list is not the player's: writing it would replace a
    // good file with an empty one.
    if (!_isLoaded) return;
    Write();
}

// Leaves the _isLoaded check to Save, since Init has to write the first file before that flag is
// set.
void LocalPersistenceStorageService::Write() {
    if (_isReset || _isPause || _isWriteBlocked) return;
    try {
        // Serialize runs inside the try as well, so text that dump rejects, such as invalid UTF-8,
        // is logged before the file on disk is touched.
        _fileSystem->WriteAllTextAtomic(_filePath, Serialize(_objects), Platform::KeepPrevious::Yes);
    } catch (const std::exception& e) {
        // Kept from the pause notification, so the handlers after the save run.
        Logger::SelfLogError("Could not write save file '" + _filePath.string() + "' (" + std::string(Platform::ExceptionKind(e)) +
                             ": " + e.what() + "); the previous file is kept");
    }
}

// The flag is set first so that no later Save recreates the file. The last good copy has to go
// too, or the next Init would find the file missing and load the copy. The list in memory stays as
// it is.
void LocalPersistenceStorageService::Reset() {
    _isReset = true;
    _fileSystem->Delete(_filePath);
    _fileSystem->Delete(Platform::FileSystem::LastGoodPath(_filePath));
}

// Stops writes for the rest of this object's life: nothing in the class clears the flag.
void LocalPersistenceStorageService::Pause() { _isPause = true; }

// Does not compare ids. PersistenceService::Create looks for an existing object first; a direct
// caller has to do so itself, because the second of two equal GUIDs is dropped on the next load.
void LocalPersistenceStorageService::Add(std::shared_ptr<PersistentObject> obj) {
    if (!_isLoaded) throw Platform::InvalidOperation("Not Loaded");
    if (!obj) throw Platform::ArgumentNull("obj");
    _objects.push_back(std::move(obj));
}

// Hands out the live list, not a copy. Add may reallocate it, so do not add while iterating over
// the result.
const std::vector<std::shared_ptr<PersistentObject>>& LocalPersistenceStorageService::GetAll() const {
    if (!_isLoaded) throw Platform::InvalidOperation("Not Loaded");
    return _objects;
}

std::string LocalPersistenceStorageService::Serialize(const std::vector<std::shared_ptr<PersistentObject>>& objects) const {
    return _objectListConverter.Write(objects).dump(2);
}

std::vector<std::shared_ptr<PersistentObject>> LocalPersistenceStorageService::Deserialize(const std::string& text) const {
    std::vector<std::shared_ptr<PersistentObject>> objects;
    // An empty file is no JSON and counts as damaged: a whole write never
    // leaves one behind.
    const auto document = Platform::ParseJsonWithDepthLimit<nlohmann::ordered_json>(text);
    // A document holding just the JSON literal null counts as an empty store, not as damage.
    if (document.is_null()) return objects;
    if (!document.is_array()) throw Platform::FormatError(std::string("The save file should hold an array, not ") + document.type_name());
    objects.reserve(document.size());
    // Holds the id texts met so far. Ids with a zero GUID are left out of the check, so two
    // entries with the non-GUID id "abc" both stay, while two spellings of one GUID that differ in
    // case share a canonical text and count as duplicates.
    std::unordered_set<std::string> seen;
    for (const auto& entry : document) {
        if (!entry.is_object()) throw Platform::FormatError(std::string("A saved object should be an object, not ") + entry.type_name());
        auto object = std::make_shared<PersistentObject>();
        if (const auto id = entry.find("Id"); id != entry.end()) object->SetId(PersistenceIdJsonConverter::Read(*id));
        if (const auto components = entry.find("Components"); components != entry.end())
            object->Bindings() = _bindingListConverter.Read(*components);
        // Lookups find the first of two objects with one id; a later one would
        // be written back unseen and shadow nothing, so it is dropped.
        if (object->Id() && !object->Id()->Guid().IsEmpty() && !seen.insert(object->Id()->ToString()).second) {
            Logger::SelfLogWarning("Saved object " + object->Id()->ToString() +
                                   " appears more than once in the save file; the first is kept, this later one is dropped");
            continue;
        }
        objects.push_back(std::move(object));
    }
    return objects;
}

} // namespace Brackwell::Utils::Persistence
