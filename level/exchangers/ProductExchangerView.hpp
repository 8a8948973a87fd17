// The look of a service counter: what the camera frames during its level-up,
// the level-up effect, the toast with the new service time and the
// attendant's animations.
// Content: "CameraTargetingTransform" (object, required), "LevelUpFxSpawner"
// (OneShotFxSpawner), "DurationUpgradeToast" (ExchangeServiceDurationUpgradeToast),
// "CharacterAnimations" (CharacterAnimationsBase), all {"ref": ...}.
#pragma once

#include "level/exchangers/ExchangeServiceDurationUpgradeToast.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Transform.hpp"
#include "platform/tasks/Task.hpp"
#include "shell/effects/OneShotFxSpawner.hpp"
#include "world/characters/CharacterAnimationsBase.hpp"

namespace Brackwell::Dockmere::Level {

class ProductExchangerView : public Platform::ComponentBase<ProductExchangerView> {
public:
    Platform::Transform& CameraTargetingTransform() const;

    // Shows the toast with the new duration and, together, plays the level-up
    // effect (for its lifetime) and the attendant's flex; ends when both have.
    // A part that is not set is left out.
    Platform::Task<> PlayLevelUpAsync(float newServiceDuration, Platform::CancellationToken ct);

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Platform::GameObject> _cameraTargetingTransform;
    Platform::Handle<Brinewisp::Vfx::OneShotFxSpawner> _levelUpFxSpawner;
    Platform::Handle<ExchangeServiceDurationUpgradeToast> _durationUpgradeToast;
    Platform::Handle<Gameplay::Characters::CharacterAnimationsBase> _characterAnimations;
};

} // namespace Brackwell::Dockmere::Level
