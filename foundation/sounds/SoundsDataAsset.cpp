#include "foundation/sounds/SoundsDataAsset.hpp"

#include "platform/scene_io/RecordRegistry.hpp"

namespace Brackwell::Utils::Sounds {

DOCKMERE_REGISTER(Record<Platform::DataAsset>, SoundsDataAsset, "SoundsData");

void SoundsDataAsset::Entry::ReadFields(Platform::FieldReader& reader) {
    std::string sourceType(ToString(CommonSourceType));
    reader.Required("_id", Id)
        .Field("_commonSourceType", sourceType)
        .Field("_loop", Loop)
        .Field("_volume", Volume, Platform::FieldRule::AtLeast(0))
        .Field("_clips", Clips);
    auto parsed = ParseAudioSourceType(sourceType);
    if (!parsed) reader.Fail(reader.FieldPath("_commonSourceType"), "'" + sourceType + "' is not None, Music or OneShot");
    CommonSourceType = *parsed;
}

void SoundsDataAsset::ReadFields(Platform::FieldReader& reader) { reader.Field("_sounds", _entries); }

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
