// A named placement as a data asset (content/data, "$type":
// "ScriptablePlacement", field "Placement"): the text a feature reports as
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

    // "Placement" is required and not empty: a report without a placement
    // cannot be told from the others.
    template <class V>
    void Fields(V& v);
    // Refuses read values the field list cannot check alone.
    void CheckFields(Platform::FieldReader& reader) const;

private:
    std::string _placement;
};

} // namespace Brackwell::Utils::Persistence
