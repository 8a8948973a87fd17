#include "game/startup/LevelInstaller.hpp"

#include "foundation/sounds/SoundInstaller.hpp"
#include "platform/audio/AudioClipLibrary.hpp"
#include "platform/core/CloneContext.hpp"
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
#include "shell/ui/GameplayScreenTracker.hpp"

namespace Brackwell::Dockmere::Startup {

using namespace Brackwell::Platform;

DOCKMERE_COMPONENT(LevelInstaller, "LevelInstaller");

void LevelInstaller::ReadFields(FieldReader& reader) {
    reader.Field("_configsData", _configsData)
        .Field("_sounds", _sounds)
        .Field("_playlist", _playlist)
        .Field("_commonAudioSourceRoot", _commonAudioSourceRoot)
        // The first-touch gate needs both; without them the player would
        // start free to move and the tutorial would silently not exist. (A
        // reference to an object the scene lacks fails as it resolves.)
        .Required("_moveHand", _moveHand)
        .Required("_touchMotionInput", _touchMotionInput)
        .Field("_softCurrencyPersistenceId", _softCurrencyPersistenceId)
        .Field("_gameplayScreen", _gameplayScreen)
        .Field("_departureAreaPersistenceIds", _departureAreaPersistenceIds);
    if (!_sounds != !_playlist) reader.Fail(reader.FieldPath("_sounds"), "the sounds and the playlist go together");
}

void LevelInstaller::RemapHandles(CloneContext& context) {
    context.RemapInPlace(_commonAudioSourceRoot);
    context.RemapInPlace(_moveHand);
    context.RemapInPlace(_touchMotionInput);
    context.RemapInPlace(_gameplayScreen);
}

void LevelInstaller::InstallBindings(Container& container) {
    if (_configsData) Configs::ConfigsInstaller(_configsData).InstallBindings(container);
    InstallSounds(container);
    Input::VibrationInstaller().InstallBindings(container);

    std::vector<Handle<Input::IMotionInput>> inputs;
    if (Input::TouchMotionInput* input = _touchMotionInput.Get()) inputs.emplace_back(static_cast<Input::IMotionInput*>(input));
    container.Bind<Input::MotionInputRegistry>()
        .ToSelfAnd<Input::IMotionInputBlockService>()
        .FromFactory([inputs](Resolver&) { return std::make_shared<Input::MotionInputRegistry>(inputs); })
        .AsSingle();

    container.Bind<Ui::GameplayScreenTracker>()
        .ToSelfAnd<IDisposable>()
        .FromFactory([screen = _gameplayScreen](Resolver& r) {
            return std::make_shared<Ui::GameplayScreenTracker>(screen, r.Resolve<Utils::Analytics::IAnalyticsService>());
        })
        .AsSingle();
    container.Bind<Departures::TotalDeparturesStartedService>()
        .ToSelfAnd<IDisposable>()
        .FromFactory([areas = _departureAreaPersistenceIds](Resolver& r) {
            return std::make_shared<Departures::TotalDeparturesStartedService>(
                r.Resolve<Utils::Persistence::IPersistenceService>(), areas);
        })
        .AsSingle();
    InstallCheats(container);
    container.Bind<GameplayStartup>().ToSelfAnd<IInitializable>().AsSingle();
    container.Bind<GameplayFlow>().ToSelfAnd<IDisposable>().AsSingle().WithArguments(FlowHand());
}

void LevelInstaller::InstallSounds(Container& container) const {
    if (!_sounds) return;
    // The clip library is the project's, read from the content's sounds folder.
    std::shared_ptr<AudioClipLibrary> clips = container.Parent() ? container.Parent()->TryResolve<AudioClipLibrary>() : nullptr;
    if (!clips) throw InvalidOperation("The gameplay scene's sounds need the project's clip library");
    if (!_commonAudioSourceRoot.IsSet()) throw InvalidOperation("The gameplay scene's sounds need _commonAudioSourceRoot");
    Utils::Sounds::SoundServiceParams params;
    params.CommonAudioSourceRoot = _commonAudioSourceRoot;
    Utils::Sounds::SoundInstaller(_sounds->ToSoundsData(*clips), _playlist->Data(), std::move(params))
        .InstallBindings(container);
    // The heads-up display's switches reach the same service through its base.
    container.Bind<Utils::Sounds::SoundServiceBase>()
        .ToSelf()
        .FromFactory([](Resolver& r) -> std::shared_ptr<Utils::Sounds::SoundServiceBase> {
            return r.Resolve<Utils::Sounds::SoundService>();
        })
        .AsSingle();
}

void LevelInstaller::InstallCheats(Container& container) const {
    container.Bind<Cheats::CommonProductsCheat>()
        .ToSelf()
        .FromFactory([softCurrency = _softCurrencyPersistenceId](Resolver& r) {
            return std::make_shared<Cheats::CommonProductsCheat>(r.Resolve<Products::ICommonProductStorage>(), softCurrency,
                                                                 r.Resolve<DebugOptions>());
        })
        .AsSingle();
    container.Bind<Cheats::RateAppCheat>()
        .ToSelf()
        .FromFactory([](Resolver& r) {
            return std::make_shared<Cheats::RateAppCheat>(r.Resolve<RateApp::IRateAppService>(), r.Resolve<DebugOptions>());
        })
        .AsSingle();
    container.Bind<Cheats::CheatsStartup>()
        .ToSelf()
        .FromFactory([](Resolver& r) {
            return std::make_shared<Cheats::CheatsStartup>(r.Resolve<Cheats::CommonProductsCheat>(),
                                                           r.Resolve<Cheats::RateAppCheat>());
        })
        .AsSingle();
}

GameplayFlowHand LevelInstaller::FlowHand() const {
    if (!_flowHand.PointerDown.IsEmpty()) return _flowHand;
    UI::MoveHand* hand = _moveHand.Get();
    if (!hand) return {};
    return GameplayFlowHand{hand->OnPointerDownAsObservable(), Handle<GameObject>(hand->GetGameObject())};
}

} // namespace Brackwell::Dockmere::Startup
