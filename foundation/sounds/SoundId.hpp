// The id asset naming one sound. Sounds are matched by GUID; the asset's name
// is what messages about the sound show.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "foundation/persistence/ScriptableId.hpp"

namespace Brackwell::Utils::Sounds {

class SoundId : public Persistence::ScriptableId {
public:
    SoundId() = default;

    // An asset of that name over the GUID text; FormatError for text that is
    // no GUID, or the zero GUID.
    static std::shared_ptr<SoundId> Create(std::string name, std::string_view guidText);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

private:
    std::string _name;
};

} // namespace Brackwell::Utils::Sounds
