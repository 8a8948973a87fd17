// The save file through the storage service's reader, with every persistent
// component type of the game registered as in the game; what it reads must
// write back to a file that reads again.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "foundation/persistence/LocalPersistenceStorageService.hpp"
#include "foundation/persistence/PersistentComponentRegistry.hpp"
#include "platform/core/Log.hpp"
#include "platform/io/FileSystem.hpp"

using namespace Brackwell::Utils::Persistence;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Brackwell::Platform::LogCapture quiet;
    static const LocalPersistenceStorageService storage(
        "/nonexistent/Save.json", "Brackwell.Dockmere.Persistence",
        PersistentComponentLookup{PersistentComponentRegistry::Shared()},
        std::make_shared<const Brackwell::Platform::FileSystem>());
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::shared_ptr<PersistentObject>> objects;
    try {
        objects = storage.Deserialize(text);
    } catch (const std::exception&) {
        return 0;
    }
    const std::string written = storage.Serialize(objects);
    (void)storage.Deserialize(written);
    return 0;
}
