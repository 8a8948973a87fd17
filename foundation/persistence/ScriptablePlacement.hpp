// A named placement as a data asset (content/data, "$type":
// "ScriptablePlacement", field "_placement"): the text a feature reports as
// where something was offered, kept in data so it can change without code.
#pragma once

#include <string>

#include "platform/scene_io/DataAsset.hpp"

namespace Brackwell::Platform {
class FieldReader;
}

namespace Brackwell::Utils::Persistence {

class ScriptablePlacement : public Platform::DataAsset {
public:
    const std::string& Placement() const { return _placement; }

    // "_placement" is required and not empty: a report without a placement
    // cannot be told from the others.
    void ReadFields(Platform::FieldReader& reader);

private:
    std::string _placement;
};

} // namespace Brackwell::Utils::Persistence
