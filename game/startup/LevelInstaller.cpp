/*
 * Fills the gameplay scene's container with its services, using the fields set on the
 * LevelInstaller component. Fields names those fields and CheckFields refuses sounds without a
 * playlist or the reverse. InstallBindings passes the container to the config, sound, vibration
 * and cheat installers, adds the level's own bindings, and ends with GameplayStartup and the flow
 * it starts. Settings that are left out change the result: without configs or sounds, the matching
 * installer is skipped.
 */
#include "game/startup/LevelInstaller.hpp"

#include "foundation/sounds/SoundInstaller.hpp"
#include "platform/audio/AudioClipLibrary.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/services/DebugOptions.hpp"
#include "shell/cheats/CheatsStartup.hpp"
#include "shell/cheats/CommonProductsCheat.hpp"
#include "shell/cheats/RateAppCheat.hpp"
#include "shell/input/MotionInputRegistry.hpp"
#include "shell/input/VibrationInstaller.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/review/IRateAppService.hpp"
#include "shell/settings/ConfigsInstaller.hpp"
#include "foundation/persistence/IPersistenceService.hpp"
#include "game/startup/GameplayStartup.hpp"
#include "level/departures/DepartureLevelServiceExtension.hpp"
#include "level/level/LevelService.hpp"
#include "level/validation/LevelLinkValidator.hpp"
#include "shell/review/GameplayRateAppPresenter.hpp"
#include "shell/ui/GameplayScreenTracker.hpp"

namespace Brackwell::Dockmere::Startup {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, LevelInstaller, "LevelInstaller");

template <class V>
void LevelInstaller::Fields(V& v) {
    v.Field("ConfigsData", _configsData)
        .Field("Sounds", _sounds)
        .Field("Playlist", _playlist)
        .Field("CommonAudioSourceRoot", _commonAudioSourceRoot)
        // The first-touch gate needs both; without them the player would
        // start free to move and the tutorial would silently not exist. (A
        // reference to an object the scene lacks fails as it resolves.)
        .Required("MoveHand", _moveHand)
        .Required("TouchMotionInput", _touchMotionInput)
        .Field("SoftCurrencyPersistenceId", _softCurrencyPersistenceId)
        .Field("GameplayScreen", _gameplayScreen)
        .Field("DepartureAreaPersistenceIds", _departureAreaPersistenceIds)
        .Required("LevelRoot", _levelRoot)
        .Field("UnlockOrderConfig", _unlockOrderConfig);
}

void LevelInstaller::CheckFields(Platform::FieldReader& reader) const {
    // The negations turn both pointers into bools, so this is an exclusive or: sounds without a
    // playlist compares false with true and fails, while both set or both missing compare equal
    // and pass. InstallSounds relies on it, since it tests only _sounds before reading _playlist.
    if (!_sounds != !_playlist) reader.Fail(reader.FieldPath("Sounds"), "the sounds and the playlist go together");
}

DOCKMERE_FIELDS(LevelInstaller);

void LevelInstaller::InstallBindings(Container& container) {
    if (_configsData) Configs::ConfigsInstaller(_configsData).InstallBindings(container);
    InstallSounds(container);
    Input::VibrationInstaller().InstallBindings(container);

    std::vector<Handle<Input::IMotionInput>> inputs;
    // With no touch input the list stays empty and the registry is still bound.
    if (Input::TouchMotionInput* input = _touchMotionInput.Get()) inputs.emplace_back(static_cast<Input::IMotionInput*>(input));
    container.Bind<Input::MotionInputRegistry>()
        .ToSelfAnd<Input::IMotionInputBlockService>()
        .AsSingle()
        .WithArguments(std::move(inputs));

    container.Bind<Ui::GameplayScreenTracker>().ToSelfAnd<IDisposable>().AsSingle().WithArguments(_gameplayScreen);
    container.Bind<Departures::TotalDeparturesStartedService>()
        .ToSelfAnd<IDisposable>()
        .AsSingle()
        .WithArguments(_departureAreaPersistenceIds);
    InstallCheats(container);
    // Run by the level service before it registers anything.
    container.Bind<Level::LevelLinkValidator>().To<Level::ILevelLinkCheck>().AsSingle();
    container.Bind<Level::LevelService>()
        .To<Level::ILevelService, IDisposable>()
        .AsSingle()
        .WithArguments(Level::LevelServiceArgs{_levelRoot, _unlockOrderConfig});
    // Held by the start-up and never run: a review prompt after the second
    // flight, over the mid-flight signals of every area in play.
    container.Bind<RateApp::GameplayRateAppPresenter>()
        .ToSelf()
        .FromFactory([](Resolver& resolver) {
            // A factory is needed because the second argument is no bound service but the result
            // of a call on the level service, which has to be resolved first.
            return std::make_shared<RateApp::GameplayRateAppPresenter>(
                resolver.Resolve<RateApp::IRateAppService>(),
                Level::Departures::DepartureLevelServiceExtension::ObserveUnlockedDepartureAreaTimelinePoints(
                    resolver.Resolve<Level::ILevelService>()));
        })
        .AsSingle();
    container.Bind<GameplayStartup>().ToSelfAnd<IInitializable>().AsSingle();
    // FlowHand() is evaluated now, during installation, so a hand put in _flowHand later does not
    // reach the flow.
    container.Bind<GameplayFlow>().ToSelfAnd<IDisposable>().AsSingle().WithArguments(FlowHand());
}

void LevelInstaller::InstallSounds(Container& container) const {
    if (!_sounds) return;
    // The clip library is the project's, read from the content's sounds folder.
    std::shared_ptr<AudioClipLibrary> clips = container.Parent() ? container.Parent()->TryResolve<AudioClipLibrary>() : nullptr;
    // A container without a parent ends here too, as clips is then null.
    if (!clips) throw InvalidOperation("The gameplay scene's sounds need the project's clip library");
    // Checked at install, so a scene that has sounds but no root fails here with the field's name.
    if (!_commonAudioSourceRoot.IsSet()) throw InvalidOperation("The gameplay scene's sounds need CommonAudioSourceRoot");
    Utils::Sounds::SoundServiceParams params;
    params.CommonAudioSourceRoot = _commonAudioSourceRoot;
    Utils::Sounds::SoundInstaller(_sounds->ToSoundsData(*clips), _playlist->Data(), std::move(params))
        .InstallBindings(container);
    // The heads-up display's switches reach the same service through its base.
    container.Bind<Utils::Sounds::SoundService>().To<Utils::Sounds::SoundServiceBase>().FromResolve();
}

void LevelInstaller::InstallCheats(Container& container) const {
    // The binding is kept in a variable so that its argument can be added only when there is one.
    auto moneyCheat = container.Bind<Cheats::CommonProductsCheat>().ToSelf().AsSingle();
    // Without a soft currency the cheat fails when it is made, naming what it lacks.
    if (_softCurrencyPersistenceId) moneyCheat.WithArguments(_softCurrencyPersistenceId);
    container.Bind<Cheats::RateAppCheat>().ToSelf().AsSingle();
    container.Bind<Cheats::CheatsStartup>().ToSelf().AsSingle();
}

GameplayFlowHand LevelInstaller::FlowHand() const {
    // A hand already placed in _flowHand wins over the scene's MoveHand, and a non-empty
    // PointerDown is what marks it as placed. With neither, the flow gets a default
    // GameplayFlowHand.
    if (!_flowHand.PointerDown.IsEmpty()) return _flowHand;
    Ui::MoveHand* hand = _moveHand.Get();
    if (!hand) return {};
    return GameplayFlowHand{hand->OnPointerDownAsObservable(), Handle<GameObject>(hand->GetGameObject())};
}

} // namespace Brackwell::Dockmere::Startup
