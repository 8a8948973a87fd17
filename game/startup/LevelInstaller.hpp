// The gameplay scene's installer: the balance data, the sound service (its
// list and playlist from data assets, its sources under a scene object), the
// haptic tick, the player's motion input with its block, the debug cheats,
// the first-touch flow given the scene's tutorial hand, and the gameplay
// start-up, which the container initialises once the scene is wired.
#pragma once

#include <memory>

#include "foundation/sounds/PlaylistDataAsset.hpp"
#include "foundation/sounds/SoundsDataAsset.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInstaller.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/input/TouchMotionInput.hpp"
#include "shell/settings/ConfigsData.hpp"
#include "shell/settings/UnlockOrderConfigData.hpp"
#include "shell/settings/LevelObjectPersistenceId.hpp"
#include "shell/settings/ProductPersistenceId.hpp"
#include "shell/startup/GameplayFlow.hpp"
#include "shell/ui/GameplayScreen.hpp"
#include "shell/ui/MoveHand.hpp"

namespace Brackwell::Dockmere::Startup {

class LevelInstaller : public Platform::ComponentBase<LevelInstaller>, public Platform::IInstaller {
public:
    // "ConfigsData", "Sounds", "Playlist" (data assets), "CommonAudioSourceRoot"
    // (the object that carries the sound sources), "MoveHand" and "TouchMotionInput"
    // (both required: the tutorial gate),
    // "SoftCurrencyPersistenceId" (the money cheat's currency), "GameplayScreen"
    // (the heads-up display its tracker reports on), "DepartureAreaPersistenceIds"
    // (the areas whose departures are summed), "LevelRoot" (the object the
    // level's unlockers and level objects sit under; required), "UnlockOrderConfig" (data asset: the order the
    // ordered unlockers open in). The sounds and
    // the playlist come together or not at all, and need the source root.
    template <class V>
    void Fields(V& v);
    // Refuses read values the field list cannot check alone.
    void CheckFields(Platform::FieldReader& reader) const;

    void SetMoveHand(GameplayFlowHand hand) { _flowHand = std::move(hand); }

    // ConfigsInstaller, SoundInstaller and VibrationInstaller; the motion-input
    // registry as the block service; the heads-up display's tracker; the
    // cheats and their start-up;
    // GameplayStartup (itself and initialisable) and GameplayFlow (itself and
    // disposable, given the hand), each single.
    void InstallBindings(Platform::Container& container) override;

private:
    void InstallSounds(Platform::Container& container) const;
    void InstallCheats(Platform::Container& container) const;
    GameplayFlowHand FlowHand() const;

    std::shared_ptr<const Configs::ConfigsData> _configsData;
    std::shared_ptr<const Utils::Sounds::SoundsDataAsset> _sounds;
    std::shared_ptr<const Utils::Sounds::PlaylistDataAsset> _playlist;
    Platform::Handle<Platform::GameObject> _commonAudioSourceRoot;
    Platform::Handle<Ui::MoveHand> _moveHand;
    Platform::Handle<Input::TouchMotionInput> _touchMotionInput;
    std::shared_ptr<const Products::ProductPersistenceId> _softCurrencyPersistenceId;
    Platform::Handle<Ui::GameplayScreen> _gameplayScreen;
    std::vector<std::shared_ptr<const Level::LevelObjectPersistenceId>> _departureAreaPersistenceIds;
    Platform::Handle<Platform::GameObject> _levelRoot;
    std::shared_ptr<const Configs::UnlockOrderConfigData> _unlockOrderConfig;
    // Set in code (tests); wins over the scene's hand.
    GameplayFlowHand _flowHand;
};

} // namespace Brackwell::Dockmere::Startup
