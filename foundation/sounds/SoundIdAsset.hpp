// A sound id as the content files declare it (ids/*.json, kind "SoundId"):
// data files name the sound, the sound service matches it by GUID.
#pragma once

#include <string>

#include "foundation/sounds/SoundId.hpp"
#include "platform/scene_io/IdAsset.hpp"
#include "platform/text/Guid.hpp"

namespace Brackwell::Utils::Sounds {

class SoundIdAsset : public SoundId, public Platform::IdAsset {
public:
    static constexpr const char* KindName = "SoundId";

    SoundIdAsset(std::string name, std::string kind, Platform::Guid guid);

    using SoundId::Name;
};

} // namespace Brackwell::Utils::Sounds
