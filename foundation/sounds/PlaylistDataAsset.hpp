// The playlist as a data asset (content/data, "$type": "PlaylistData"): the
// sound ids that game code asks for, each named by its id asset.
#pragma once

#include <memory>

#include "foundation/sounds/PlaylistData.hpp"
#include "foundation/sounds/SoundIdAsset.hpp"
#include "platform/scene_io/DataAsset.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Utils::Sounds {

class PlaylistDataAsset : public Platform::DataAsset {
public:
    // "Level", "CashIncome", "Unlock", "StackPush", "StackPop",
    // "LaunchButtonAppear"; each may be left out.
    template <class V>
    void Fields(V& v);
    PlaylistData Data() const;

private:
    std::shared_ptr<const SoundIdAsset> _level;
    std::shared_ptr<const SoundIdAsset> _cashIncome;
    std::shared_ptr<const SoundIdAsset> _unlock;
    std::shared_ptr<const SoundIdAsset> _stackPush;
    std::shared_ptr<const SoundIdAsset> _stackPop;
    std::shared_ptr<const SoundIdAsset> _launchButtonAppear;
};

} // namespace Brackwell::Utils::Sounds
