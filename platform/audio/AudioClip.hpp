// A named, immutable sound clip: the encoded file (WAV or Ogg Vorbis) and its
// length. Copies share the same data; a default-constructed clip is "no clip".
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brackwell::Platform {

enum class AudioClipFormat { Wav, OggVorbis };

class AudioClip {
public:
    AudioClip() = default;

    // Reads a .wav or .ogg file; the clip is named after the file without its
    // extension. Unreadable or malformed files fail with FormatError naming the path.
    static AudioClip Load(const std::filesystem::path& path);
    // Parses encoded bytes; `origin` names where they came from in error messages.
    static AudioClip FromBytes(std::string name, std::vector<std::uint8_t> bytes,
                               std::string_view origin);
    // A silent 16-bit mono WAV clip made in memory, for tests and placeholders.
    static AudioClip CreateSilent(std::string name, double lengthSeconds, int sampleRate = 22050);

    bool IsValid() const { return _data != nullptr; }
    explicit operator bool() const { return IsValid(); }
    // Empty for no clip.
    const std::string& Name() const;
    // Seconds; 0 for no clip.
    double Length() const;
    AudioClipFormat Format() const;
    int SampleRate() const;
    int Channels() const;
    const std::vector<std::uint8_t>& EncodedBytes() const;

    // Shared identity of the clip's data, so a device can cache what it decoded
    // and notice when the clip is gone.
    std::shared_ptr<const void> Identity() const { return _data; }

    friend bool operator==(const AudioClip& a, const AudioClip& b) { return a._data == b._data; }

private:
    struct Data {
        std::string Name;
        AudioClipFormat Format = AudioClipFormat::Wav;
        int SampleRate = 0;
        int Channels = 0;
        double Length = 0;
        std::vector<std::uint8_t> Bytes;
    };
    explicit AudioClip(std::shared_ptr<const Data> data) : _data(std::move(data)) {}

    std::shared_ptr<const Data> _data;
};

} // namespace Brackwell::Platform
