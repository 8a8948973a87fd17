/*
 * Fills a map from clip name to clip out of one folder, then answers lookups from it. LoadFolder
 * gathers the matching paths, sorts them, loads each one and hands it to Add, which refuses an
 * invalid clip or a taken name. A failure at any step throws, so no partly filled library is
 * returned. For an unknown name, Get throws while Find gives back an invalid clip.
 */
#include "platform/audio/AudioClipLibrary.hpp"

#include <algorithm>
#include <cctype>

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Platform {
namespace {

bool IsClipFile(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // Lower-cased so that "Hit.WAV" counts too; the unsigned char parameter matters because
    // std::tolower is undefined for negative char values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".wav" || ext == ".ogg";
}

} // namespace

AudioClipLibrary AudioClipLibrary::LoadFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // With the error code overload a path that cannot be examined gives false instead of a
    // filesystem exception, so it ends in the same InvalidOperation as a missing folder.
    if (!std::filesystem::is_directory(folder, ec)) {
        throw InvalidOperation("Sound folder not found: " + folder.string());
    }
    // Sorted so a clash between two files is reported the same way every run.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && IsClipFile(entry.path())) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());

    AudioClipLibrary library;
    library._origin = folder.string();
    for (const auto& file : files) {
        AudioClip clip = AudioClip::Load(file);
        // Tested here although Add tests again, because only this place knows the file. With
        // hit.ogg and hit.wav, the sort puts hit.ogg first, so hit.wav is the one reported.
        if (library.Contains(clip.Name())) {
            throw InvalidOperation("Two sound files in " + folder.string() + " share the name '" +
                                   clip.Name() + "': " + file.filename().string());
        }
        library.Add(std::move(clip));
    }
    return library;
}

void AudioClipLibrary::Add(AudioClip clip) {
    if (!clip) throw ArgumentNull("Cannot add no clip to " + _origin);
    std::string name = clip.Name();
    if (_clips.contains(name)) throw InvalidOperation("Audio clip '" + name + "' is already in " + _origin);
    _clips.emplace(std::move(name), std::move(clip));
}

// The reference points into a map node, so clips added later leave it valid.
const AudioClip& AudioClipLibrary::Get(std::string_view name) const {
    auto it = _clips.find(name);
    if (it != _clips.end()) return it->second;
    std::string known;
    for (const auto& [n, _] : _clips) known += (known.empty() ? "" : ", ") + n;
    // Names the files looked for, so a missing file reads as plainly as a
    // damaged one.
    throw KeyNotFound("No audio clip named '" + std::string(name) + "': no " + std::string(name) + ".wav or " +
                      std::string(name) + ".ogg in " + _origin + " (known: " + (known.empty() ? "none" : known) + ")");
}

AudioClip AudioClipLibrary::Find(std::string_view name) const {
    auto it = _clips.find(name);
    return it == _clips.end() ? AudioClip() : it->second;
}

bool AudioClipLibrary::Contains(std::string_view name) const { return _clips.find(name) != _clips.end(); }

// Names come out in ascending order, the order of the map's keys.
std::vector<std::string> AudioClipLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [n, _] : _clips) names.push_back(n);
    return names;
}

} // namespace Brackwell::Platform
