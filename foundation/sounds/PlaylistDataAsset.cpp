/*
 * Reads the playlist's sound ids from a data asset and hands them out as the plain PlaylistData
 * struct that the sound service takes.
 */
#include "foundation/sounds/PlaylistDataAsset.hpp"

#include "platform/scene_io/RecordRegistry.hpp"

namespace Brackwell::Utils::Sounds {

DOCKMERE_REGISTER(Record<Platform::DataAsset>, PlaylistDataAsset, "PlaylistData");

namespace {
// PlaylistData holds pointers to non-const SoundId, so const is cast away here. The result shares
// ownership with the asset's own pointer, and null stays null.
std::shared_ptr<SoundId> Mutable(const std::shared_ptr<const SoundIdAsset>& id) {
    return std::const_pointer_cast<SoundIdAsset>(id);
}
} // namespace

template <class V>
void PlaylistDataAsset::Fields(V& v) {
    v.Field("Level", _level)
        .Field("CashIncome", _cashIncome)
        .Field("Unlock", _unlock)
        .Field("StackPush", _stackPush)
        .Field("StackPop", _stackPop)
        .Field("LaunchButtonAppear", _launchButtonAppear);
}

DOCKMERE_FIELDS(PlaylistDataAsset);

PlaylistData PlaylistDataAsset::Data() const {
    return PlaylistData{Mutable(_level),     Mutable(_cashIncome), Mutable(_unlock),
                        Mutable(_stackPush), Mutable(_stackPop),   Mutable(_launchButtonAppear)};
}

} // namespace Brackwell::Utils::Sounds
