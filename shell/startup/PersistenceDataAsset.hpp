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
    // "_file" is a plain file name (no folders, not "." or ".."); both fields are required.
    void ReadFields(Platform::FieldReader& reader);

    Utils::Persistence::PersistenceData Data() const { return {_file, _namespace}; }
    const std::string& File() const { return _file; }

private:
    std::string _file;
    std::string _namespace;
};

} // namespace Brackwell::Dockmere::Startup
