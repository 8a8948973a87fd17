#include "shell/startup/PersistenceDataAsset.hpp"

#include "platform/scene_io/RecordRegistry.hpp"

namespace Brackwell::Dockmere::Startup {

DOCKMERE_REGISTER(Record<Platform::DataAsset>, PersistenceDataAsset, "PersistenceData");

void PersistenceDataAsset::ReadFields(Platform::FieldReader& reader) {
    reader.Required("_file", _file).Required("_namespace", _namespace);
    // The save must land in the data folder itself, where the next launch looks.
    if (_file.empty() || _file == "." || _file == ".." || _file.find_first_of("/\\") != std::string::npos) {
        reader.Fail(reader.FieldPath("_file"), "'" + _file + "' is not a plain file name");
    }
}

} // namespace Brackwell::Dockmere::Startup
