// The mixer's groups, looked up by name (editor data names the group a source
// is routed to).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioMixerGroup.hpp"

namespace Brackwell::Platform {

class AudioMixer {
public:
    // A new group; a name already taken fails with InvalidOperation.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, float volume = 1.0f);
    // The group of that name; an unknown name fails with KeyNotFound listing the groups.
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;
    bool HasGroup(std::string_view name) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& Groups() const { return _groups; }

private:
    std::vector<std::shared_ptr<AudioMixerGroup>> _groups;
};

} // namespace Brackwell::Platform
