// Spawns the player from the character template pool, places it under its
// root, points the player camera at it and runs its stack and footstep
// presenters, which end when the service is disposed with its scene.
#pragma once

#include <memory>

#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "world/characters/CharacterStackPresenter.hpp"
#include "world/characters/CharacterTemplatePoolBehaviour.hpp"
#include "world/characters/CharacterView.hpp"
#include "world/characters/StepsVfxPresenterFactory.hpp"
#include "world/player/IPlayerCharacterService.hpp"
#include "world/player/PlayerCharacterServiceParams.hpp"

namespace Brackwell::Dockmere::Gameplay::Player {

class PlayerCharacterService : public IPlayerCharacterService, public Platform::IDisposable {
public:
    DOCKMERE_INJECT(PlayerCharacterService, Platform::Handle<Characters::CharacterTemplatePoolBehaviour>,
                    PlayerCharacterServiceParams, std::shared_ptr<Characters::StepsVfxPresenterFactory>)
    PlayerCharacterService(Platform::Handle<Characters::CharacterTemplatePoolBehaviour> characterPool,
                           PlayerCharacterServiceParams params,
                           std::shared_ptr<Characters::StepsVfxPresenterFactory> stepsVfxPresenterFactory);
    ~PlayerCharacterService() override { Dispose(); }

    Characters::CharacterBase* Character() const override { return _character.Get(); }
    // Throws InvalidOperation when called twice, when the pool is gone or
    // when the template lacks a Character or a CharacterView; KeyNotFound
    // when the pool has no template for the id.
    void Init() override;
    // Throws InvalidOperation before Init.
    void Run() override;
    bool IsPlayerCharacter(const Characters::CharacterBase& character) const override {
        return _character.Get() == &character;
    }
    Platform::Task<> PlayFlexAsync(Platform::CancellationToken ct) override;
    Platform::Task<> PlaySpeedUpAsync(Platform::CancellationToken ct) override;

    Platform::GameObject* PlayerObject() const { return _player.Get(); }
    Characters::StepsVfxPresenter* StepsPresenter() const { return _stepsPresenter.get(); }

    void Dispose() override;

private:
    Characters::CharacterView& View() const;
    static Platform::Task<> PlayFlex(Characters::CharacterView& view, Platform::CancellationToken ct);

    Platform::Handle<Characters::CharacterTemplatePoolBehaviour> _characterPool;
    PlayerCharacterServiceParams _params;
    std::shared_ptr<Characters::StepsVfxPresenterFactory> _stepsVfxPresenterFactory;

    Platform::Handle<Platform::GameObject> _player;
    Platform::Handle<Characters::CharacterBase> _character;
    Platform::Handle<Characters::CharacterView> _view;
    std::unique_ptr<Characters::CharacterStackPresenter> _stackPresenter;
    std::unique_ptr<Characters::StepsVfxPresenter> _stepsPresenter;
};

} // namespace Brackwell::Dockmere::Gameplay::Player
