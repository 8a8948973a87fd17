#include "platform/prefs/FilePrefsStore.hpp"

#include <fmt/format.h>

#include "platform/core/Exceptions.hpp"
#include "platform/core/Log.hpp"

namespace Brackwell::Platform {

FilePrefsStore::FilePrefsStore(std::shared_ptr<const FileSystem> files)
    : _files(std::move(files)) {
    if (!_files) throw ArgumentNull("files");
    _filePath = _files->PersistentDataPath() / FileName;
    Load();
}

void FilePrefsStore::Load() {
    if (!_files->Exists(_filePath)) return;
    std::string reason;
    try {
        _table = PrefsTable::FromJson(nlohmann::ordered_json::parse(_files->ReadAllText(_filePath)));
        return;
    } catch (const std::exception& e) {
        reason = e.what();
    }
    _table.Clear();
    // Moved, not deleted: the next save must not destroy what may still be recovered by hand.
    std::string where;
    try {
        where = fmt::format("moved to '{}'", _files->MoveAside(_filePath, ".corrupt").filename().string());
    } catch (const std::exception& e) {
        where = fmt::format("could not be moved aside ({})", e.what());
    }
    Log::Error(fmt::format("[Prefs] Unreadable preferences file '{}' ({}); {}; starting with no preferences",
                           _filePath.string(), reason, where));
}

bool FilePrefsStore::Save() {
    try {
        _files->WriteAllTextAtomic(_filePath, _table.ToJson().dump(2) + "\n");
        return true;
    } catch (const std::exception& e) {
        Log::Error(fmt::format("[Prefs] Saving preferences failed, the previous file is kept: {}", e.what()));
        return false;
    }
}

} // namespace Brackwell::Platform
