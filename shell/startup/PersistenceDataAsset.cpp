#include "shell/startup/PersistenceDataAsset.hpp"

#include "platform/scene_io/RecordRegistry.hpp"

namespace Brackwell::Dockmere::Startup {

DOCKMERE_REGISTER(Record<Platform::DataAsset>, PersistenceDataAsset, "PersistenceData");

template <class V>
void PersistenceDataAsset::Fields(V& v) {
    v.Required("File", _file).Required("Namespace", _namespace);
}

void PersistenceDataAsset::CheckFields(Platform::FieldReader& reader) const {
    // The save must land in the data folder itself, where the next launch looks.
    if (_file.empty() || _file == "." || _file == ".." || _file.find_first_of("/\\") != std::string::npos) {
        reader.Fail(reader.FieldPath("File"), "'" + _file + "' is not a plain file name");
    }
}

DOCKMERE_FIELDS(PersistenceDataAsset);

} // namespace Brackwell::Dockmere::Startup
