/*
 * Ties the in-memory preference table to a JSON file. Construction fixes the path and loads at
 * once, trying the main file, then its last good copy, then settling for an empty table. Read and
 * parse errors become reason text for the log instead of leaving the constructor. Saving writes
 * the whole table, not single changes.
 */
#include "platform/prefs/FilePrefsStore.hpp"

#include <fmt/format.h>

#include "platform/core/Exceptions.hpp"
#include "platform/core/JsonDepthLimit.hpp"
#include "platform/core/Log.hpp"

namespace Brackwell::Platform {

FilePrefsStore::FilePrefsStore(std::shared_ptr<const FileSystem> files)
    : _files(std::move(files)) {
    if (!_files) throw ArgumentNull("files");
    _filePath = _files->PersistentDataPath() / FileName;
    Load();
}

bool FilePrefsStore::TryLoad(const std::filesystem::path& path, std::string& reason) {
    std::vector<std::string> dropped;
    try {
        // The assignment happens only after reading and parsing succeed, so an exception leaves
        // the table as it was.
        _table = PrefsTable::FromJson(ParseJsonWithDepthLimit<nlohmann::json>(_files->ReadAllText(path)), dropped);
    } catch (const std::exception& e) {
        reason = e.what();
        return false;
    }
    // One bad entry costs that entry only.
    for (const auto& message : dropped) Log::Warning(fmt::format("[Prefs] In '{}': {}", path.filename().string(), message));
    return true;
}

void FilePrefsStore::Load() {
    const std::filesystem::path lastGood = FileSystem::LastGoodPath(_filePath);
    std::string reason;
    if (!_files->Exists(_filePath)) {
        // A run that set a damaged file aside and ended before saving leaves only the copy.
        if (_files->Exists(lastGood) && TryLoad(lastGood, reason)) {
            Log::Warning(fmt::format("[Prefs] Preferences file '{}' is missing; loaded its last good copy '{}' instead",
                                     _filePath.string(), lastGood.filename().string()));
        }
        return;
    }
    if (TryLoad(_filePath, reason)) return;
    _table.Clear();
    // Moved, not deleted: the next save must not destroy what may still be recovered by hand.
    std::string where;
    // A failed move is caught here, so it only changes the log text and the last good copy is
    // still tried.
    try {
        where = fmt::format("moved to '{}'", _files->MoveAside(_filePath, ".corrupt").filename().string());
    } catch (const std::exception& e) {
        where = fmt::format("could not be moved aside ({})", e.what());
    }
    // This wording stays when no copy exists; a copy that fails to load replaces it with its own
    // error.
    std::string lastGoodReason = "there is none";
    if (_files->Exists(lastGood) && TryLoad(lastGood, lastGoodReason)) {
        Log::Error(fmt::format("[Prefs] Unreadable preferences file '{}' ({}); {}", _filePath.string(), reason, where));
        Log::Warning(fmt::format("[Prefs] Loaded the last good copy of the preferences, '{}', instead of starting with none",
                                 lastGood.filename().string()));
        return;
    }
    _table.Clear();
    Log::Error(fmt::format("[Prefs] Unreadable preferences file '{}' ({}); {}; no last good copy can be loaded ({}); "
                           "starting with no preferences",
                           _filePath.string(), reason, where, lastGoodReason));
}

bool FilePrefsStore::Save() {
    try {
        // The JSON text is complete before the write begins, so a failure to build it never
        // touches the file. Load's fallback relies on KeepPrevious::Yes.
        _files->WriteAllTextAtomic(_filePath, _table.ToJson().dump(2) + "\n", KeepPrevious::Yes);
        return true;
    } catch (const std::exception& e) {
        Log::Error(fmt::format("[Prefs] Saving preferences failed, the previous file is kept: {}", e.what()));
        return false;
    }
}

} // namespace Brackwell::Platform
