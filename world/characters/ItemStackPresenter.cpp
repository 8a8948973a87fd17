/*
 * Joins a stack, its permission and the player feedback around them. The badge is polled on every
 * Update, because the capacity and the stack's top can change without a push or pop, while sound
 * and vibration follow the stack's events. Construct supplies the services and Start subscribes;
 * OnDestroy ends the subscriptions, which capture this.
 */
#include "world/characters/ItemStackPresenter.hpp"

#include "platform/core/Transform.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

DOCKMERE_REGISTER(Component, ItemStackPresenter, "ItemStackPresenter");

template <class V>
void ItemStackPresenter::Fields(V& v) {
    v.Required("ProductReceivePermission", _productReceivePermission)
        .Required("Stack", _stack)
        .Field("MaxItemsPopup", _maxItemsPopup);
}

DOCKMERE_FIELDS(ItemStackPresenter);

void ItemStackPresenter::Construct(Platform::Resolver& resolver) {
    auto vibration = resolver.Resolve<Input::VibrationService>();
    // The sound service is optional, so it is tried rather than required; OnStackChanged checks
    // for null.
    Construct(std::move(vibration), resolver.TryResolve<Utils::Sounds::SoundService>());
}

void ItemStackPresenter::Construct(std::shared_ptr<Input::VibrationService> vibrationService,
                                   std::shared_ptr<Utils::Sounds::SoundService> soundService) {
    _vibrationService = std::move(vibrationService);
    _soundService = std::move(soundService);
}

void ItemStackPresenter::Start() {
    RefreshView();
    auto* stack = _stack.Get();
    if (!stack) return;
    stack->OnPushAsObservable().Subscribe([this](const Platform::Unit&) { OnStackChanged(true); }).AddTo(_subscriptions);
    stack->OnPopAsObservable().Subscribe([this](const Platform::Unit&) { OnStackChanged(false); }).AddTo(_subscriptions);
}

void ItemStackPresenter::RefreshView() {
    auto* badge = _maxItemsPopup.Get();
    auto* stack = _stack.Get();
    auto* permission = _productReceivePermission.Get();
    if (!badge || !stack || !permission) return;
    // At least, not equal: if the capacity is 4, a stack of 5 still shows the badge and 3 hides
    // it.
    badge->SetActive(stack->Count() >= permission->GetStackCapacity());
    badge->GetTransform().SetPosition(stack->GetTopPosition());
}

void ItemStackPresenter::OnStackChanged(bool pushed) {
    if (_soundService) {
        const auto& playlist = _soundService->Playlist();
        const auto& sound = pushed ? playlist.StackPush : playlist.StackPop;
        // A playlist entry may be unset; the change is then silent but still vibrates.
        if (sound) _soundService->RequestSoundPlay(*sound);
    }
    if (_vibrationService) _vibrationService->Vibrate();
}

} // namespace Brackwell::Dockmere::ItemsStacking
