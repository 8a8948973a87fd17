// One output group of the mixer: a name and a volume that scales every source
// routed to it.
#pragma once

#include <string>

namespace Brackwell::Platform {

class AudioMixerGroup {
public:
    explicit AudioMixerGroup(std::string name, float volume = 1.0f);

    const std::string& Name() const { return _name; }
    float Volume() const { return _volume; }
    // A finite value of at least 0; anything else fails with ArgumentOutOfRange.
    void SetVolume(float volume);

private:
    std::string _name;
    float _volume = 1.0f;
};

} // namespace Brackwell::Platform
