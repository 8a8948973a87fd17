// The game's sound clips by name: every .wav and .ogg file of a folder (such as
// content/sounds/), each named after its file without the extension.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace Brackwell::Platform {

class AudioClipLibrary {
public:
    AudioClipLibrary() = default;

    // Loads every .wav and .ogg file directly in the folder; other files are
    // left alone. A missing folder, an unreadable clip or two files with the same
    // name fail, naming the folder or file.
    static AudioClipLibrary LoadFolder(const std::filesystem::path& folder);

    // Adds a clip under its own name; a name already taken fails with InvalidOperation.
    void Add(AudioClip clip);
    // The clip of that name; an unknown name fails with KeyNotFound listing the known ones.
    const AudioClip& Get(std::string_view name) const;
    // No clip (invalid) when unknown.
    AudioClip Find(std::string_view name) const;
    bool Contains(std::string_view name) const;
    std::vector<std::string> Names() const;
    std::size_t Count() const { return _clips.size(); }

private:
    std::string _origin = "the clip library";
    std::map<std::string, AudioClip, std::less<>> _clips;
};

} // namespace Brackwell::Platform
