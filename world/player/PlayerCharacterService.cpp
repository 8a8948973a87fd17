/*
 * Takes the player's character from a pool, places it under the configured root and points the
 * camera at it. Init must come first: it fills the handles that View and the celebrations resolve
 * later, and builds the two presenters that Run starts and Dispose ends. The presenters share the
 * view's animations object, one receiving it directly and the other its step events.
 */
#include "world/player/PlayerCharacterService.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/core/Transform.hpp"
#include "platform/tasks/WhenAll.hpp"

namespace Brackwell::Dockmere::Gameplay::Player {

PlayerCharacterService::PlayerCharacterService(
    Platform::Handle<Characters::CharacterTemplatePoolBehaviour> characterPool, PlayerCharacterServiceParams params,
    std::shared_ptr<Characters::StepsVfxPresenterFactory> stepsVfxPresenterFactory)
    : _characterPool(std::move(characterPool)), _params(std::move(params)),
      _stepsVfxPresenterFactory(std::move(stepsVfxPresenterFactory)) {}

void PlayerCharacterService::Init() {
    if (_player) throw Platform::InvalidOperation("The player is spawned already");
    auto* pool = _characterPool.Get();
    if (!pool) throw Platform::InvalidOperation("The character template pool is gone");
    Platform::GameObject& player = pool->Get(_params.CharacterDefaultId).Pop(true);
    auto* character = player.GetComponentInChildren<Characters::CharacterBase>();
    auto* view = player.GetComponentInChildren<Characters::CharacterView>();
    if (!character || !view) throw Platform::InvalidOperation("The player's template needs a Character and a CharacterView");
    // The handles are stored only after both components are found, so a template lacking one
    // leaves the service as if Init had not run.
    _player = Platform::Handle<Platform::GameObject>(player);
    _character = Platform::Handle<Characters::CharacterBase>(character);
    _view = Platform::Handle<Characters::CharacterView>(view);

    player.SetParent(_params.Root.Get(), true);
    // Local values are relative to the parent, so this follows SetParent and puts the player
    // exactly at the root's pose.
    player.GetTransform().SetLocalPosition(Platform::Vector3(0.0f));
    player.GetTransform().SetLocalRotation(Platform::Math::Identity);
    // The camera is optional: without one the player still spawns.
    if (auto* camera = _params.PlayerCamera.Get()) {
        camera->SetFollow(&player.GetTransform());
        camera->SetLookAt(&player.GetTransform());
    }

    Characters::CharacterAnimationsBase& animations = view->Animations();
    _stackPresenter = std::make_unique<Characters::CharacterStackPresenter>(character->ProductsStack(), animations);
    _stepsPresenter = _stepsVfxPresenterFactory->Create(animations.OnStepAsObservable());
}

void PlayerCharacterService::Run() {
    if (!_stackPresenter || !_stepsPresenter) throw Platform::InvalidOperation("The player is run before Init");
    _stackPresenter->Run();
    _stepsPresenter->Run();
}

Characters::CharacterView& PlayerCharacterService::View() const {
    auto* view = _view.Get();
    if (!view) throw Platform::InvalidOperation("The player has no view (before Init, or destroyed)");
    return *view;
}

// View() is resolved before the coroutine is entered, so a missing view throws straight at the
// caller, not through the returned task.
Platform::Task<> PlayerCharacterService::PlayFlexAsync(Platform::CancellationToken ct) { return PlayFlex(View(), std::move(ct)); }

Platform::Task<> PlayerCharacterService::PlayFlex(Characters::CharacterView& view, Platform::CancellationToken ct) {
    // Both tasks are created before the wait and share one token, so a single cancellation reaches
    // the effect and the animation alike.
    Platform::Task<> fx = view.PlayLevelUpFxAsync(ct);
    Platform::Task<> flex = view.Animations().PlayFlexAsync(ct);
    co_await Platform::WhenAll(std::move(fx), std::move(flex));
}

Platform::Task<> PlayerCharacterService::PlaySpeedUpAsync(Platform::CancellationToken ct) {
    return View().PlaySpeedUpFxAsync(std::move(ct));
}

void PlayerCharacterService::Dispose() {
    // The null checks allow Dispose when Init never ran or threw before building the presenters.
    if (_stackPresenter) _stackPresenter->Dispose();
    if (_stepsPresenter) _stepsPresenter->Dispose();
}

} // namespace Brackwell::Dockmere::Gameplay::Player
