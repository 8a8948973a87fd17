/*
 * Finds the camera target and plays the level-up. The toast is started and not waited for, while
 * the effect and the flex are joined into one awaited task.
 */
#include "level/exchangers/ProductExchangerView.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/tasks/WhenAll.hpp"
#include "shell/effects/OneShotFxSpawnerExtension.hpp"

namespace Brackwell::Dockmere::Level {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, ProductExchangerView, "ProductExchangerView");

template <class V>
void ProductExchangerView::Fields(V& v) {
    // Only the camera target is required; the other handles may be empty, and PlayLevelUpAsync
    // checks each before using it.
    v.Required("CameraTargetingTransform", _cameraTargetingTransform)
        .Field("LevelUpFxSpawner", _levelUpFxSpawner)
        .Field("DurationUpgradeToast", _durationUpgradeToast)
        .Field("CharacterAnimations", _characterAnimations);
}

DOCKMERE_FIELDS(ProductExchangerView);

Transform& ProductExchangerView::CameraTargetingTransform() const {
    // The handle refers to the game object, and callers get its transform.
    GameObject* target = _cameraTargetingTransform.Get();
    if (!target) throw InvalidOperation("ProductExchangerView on " + GetGameObject().Name() + " has no camera target");
    return target->GetTransform();
}

namespace {
// Stands in for a missing effect or flex, so WhenAll can be given two tasks in every case.
Task<> Nothing() { co_return; }
} // namespace

Task<> ProductExchangerView::PlayLevelUpAsync(float newServiceDuration, CancellationToken ct) {
    if (auto* toast = _durationUpgradeToast.Get()) toast->Show(newServiceDuration);
    auto* spawner = _levelUpFxSpawner.Get();
    Task<> effect = spawner ? Brinewisp::Vfx::OneShotFxSpawnerExtension::PlayAsync(*spawner, ct) : Nothing();
    auto* animations = _characterAnimations.Get();
    Task<> flex = animations ? animations->PlayFlexAsync(ct) : Nothing();
    // With neither part set, both tasks are empty and this finishes without waiting for the
    // toast's animation.
    co_await WhenAll(std::move(effect), std::move(flex));
}

} // namespace Brackwell::Dockmere::Level
