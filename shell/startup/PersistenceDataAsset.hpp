// The save file's settings as a data asset (content/data, "$type":
// "PersistenceData"): the file name in the persistent data folder and the
// namespace cut from the saved components' kind names.
#pragma once

#include <string>

#include "foundation/persistence/PersistenceData.hpp"
#include "platform/scene_io/DataAsset.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Startup {

class PersistenceDataAsset : public Platform::DataAsset {
public:
    // "File" is a plain file name (no folders, not "." or ".."); both fields are required.
    template <class V>
    void Fields(V& v);
    // Refuses read values the field list cannot check alone.
    void CheckFields(Platform::FieldReader& reader) const;

    Utils::Persistence::PersistenceData Data() const { return {_file, _namespace}; }
    const std::string& File() const { return _file; }

private:
    std::string _file;
    std::string _namespace;
};

} // namespace Brackwell::Dockmere::Startup
