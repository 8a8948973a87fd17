// The game's sound list as a data asset (content/data, "$type": "SoundsData").
// Clips are named after their files in the sounds folder and are looked up
// in the loaded clip library when the sound service is bound.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/sounds/AudioSourceType.hpp"
#include "foundation/sounds/SoundIdAsset.hpp"
#include "foundation/sounds/SoundsData.hpp"
#include "platform/audio/AudioClipLibrary.hpp"
#include "platform/scene_io/DataAsset.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Utils::Sounds {

class SoundsDataAsset : public Platform::DataAsset {
public:
    struct Entry {
        std::shared_ptr<const SoundIdAsset> Id;
        AudioSourceType CommonSourceType = AudioSourceType::None;
        bool Loop = false;
        float Volume = 1.0f;
        std::vector<std::string> Clips;

        // "Id" (required), "CommonSourceType" ("None", "Music" or
        // "OneShot"), "Loop", "Volume" (at least 0), "Clips" (clip names).
        template <class V>
        void Fields(V& v);
    };

    // "Sounds": the entries.
    template <class V>
    void Fields(V& v);
    const std::vector<Entry>& Entries() const { return _entries; }

    // The bindings with their clips; a clip the library lacks fails with
    // KeyNotFound naming it and the clips there are.
    SoundsData ToSoundsData(const Platform::AudioClipLibrary& clips) const;

private:
    std::vector<Entry> _entries;
};

} // namespace Brackwell::Utils::Sounds
