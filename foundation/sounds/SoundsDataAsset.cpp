/*
 * Reads the sound list from data records and turns it into bindings. Fields walks a visitor over
 * each entry, with the source type passing through as text, and ToSoundsData then swaps the clip
 * names for clips from the library, keeping the order of the entries.
 */
#include "foundation/sounds/SoundsDataAsset.hpp"

#include "platform/scene_io/RecordRegistry.hpp"

namespace Brackwell::Utils::Sounds {

DOCKMERE_REGISTER(Record<Platform::DataAsset>, SoundsDataAsset, "SoundsData");

template <class V>
void SoundsDataAsset::Entry::Fields(V& v) {
    // Starts from the current value, so the text already names a source type when the visitor
    // leaves it alone.
    std::string sourceType(ToString(CommonSourceType));
    v.Required("Id", Id)
        .Field("CommonSourceType", sourceType)
        .Field("Loop", Loop)
        .Field("Volume", Volume, Platform::FieldRule::AtLeast(0))
        .Field("Clips", Clips);
    auto parsed = ParseAudioSourceType(sourceType);
    // The check is compiled in only for visitors that read. A name that does not parse leaves
    // CommonSourceType as it was.
    if constexpr (Platform::IsFieldReader<V>) {
        if (!parsed) v.Fail(v.FieldPath("CommonSourceType"), "'" + sourceType + "' is not None, Music or OneShot");
    }
    if (parsed) CommonSourceType = *parsed;
}

DOCKMERE_FIELDS(SoundsDataAsset::Entry);

template <class V>
void SoundsDataAsset::Fields(V& v) { v.Field("Sounds", _entries); }

DOCKMERE_FIELDS(SoundsDataAsset);

SoundsData SoundsDataAsset::ToSoundsData(const Platform::AudioClipLibrary& clips) const {
    std::vector<SoundBinding> bindings;
    bindings.reserve(_entries.size());
    for (const Entry& entry : _entries) {
        std::vector<Platform::AudioClip> variants;
        for (const std::string& clip : entry.Clips) variants.push_back(clips.Get(clip));
        // The service keeps ids as shared, mutable SoundIds; the loaded asset is never changed through them.
        bindings.emplace_back(std::const_pointer_cast<SoundIdAsset>(entry.Id), entry.CommonSourceType, entry.Loop,
                              entry.Volume, std::move(variants));
    }
    return SoundsData(std::move(bindings));
}

} // namespace Brackwell::Utils::Sounds
