/*
 * Keeps the groups in the order they were added and finds one by comparing names exactly, case
 * included. AddGroup asks HasGroup first, which keeps names unique, so the first match in a search
 * is the only one.
 */
#include "platform/audio/AudioMixer.hpp"

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Platform {

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, float volume) {
    if (HasGroup(name)) throw InvalidOperation("Audio mixer group '" + name + "' already exists");
    // The group's constructor rejects a bad volume before the list is touched.
    auto group = std::make_shared<AudioMixerGroup>(std::move(name), volume);
    _groups.push_back(group);
    return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : _groups) {
        if (g->Name() == name) return g;
    }
    std::string known;
    for (const auto& g : _groups) known += (known.empty() ? "" : ", ") + g->Name();
    throw KeyNotFound("No audio mixer group named '" + std::string(name) + "' (groups: " +
                      (known.empty() ? "none" : known) + ")");
}

bool AudioMixer::HasGroup(std::string_view name) const {
    for (const auto& g : _groups) {
        if (g->Name() == name) return true;
    }
    return false;
}

} // namespace Brackwell::Platform
