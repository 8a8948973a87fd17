// What the player sees and hears around a stack: a full-stack badge over its
// top while it holds at least the capacity its permission gives, and a stack
// sound and a light haptic on every push and pop. Without a sound service in
// the scene (a scene with no sounds) the pushes are silent.
// Content: "ProductReceivePermission", "Stack" ({"ref": ...}, required),
// "MaxItemsPopup" ({"ref": ...}: the badge object).
#pragma once

#include <memory>

#include "foundation/sounds/SoundService.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInjectable.hpp"
#include "shell/input/VibrationService.hpp"
#include "world/characters/ProductReceivePermissionBase.hpp"
#include "world/stacking/ItemsStackBase.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

class ItemStackPresenter : public Platform::ComponentBase<ItemStackPresenter>, public Platform::IInjectable {
public:
    ItemStackPresenter() = default;
    ItemStackPresenter(const ItemStackPresenter& other)
        : ComponentBase(other), _productReceivePermission(other._productReceivePermission), _stack(other._stack),
          _maxItemsPopup(other._maxItemsPopup) {}

    // Resolves VibrationService and, when bound, SoundService.
    void Construct(Platform::Resolver& resolver) override;
    void Construct(std::shared_ptr<Input::VibrationService> vibrationService,
                   std::shared_ptr<Utils::Sounds::SoundService> soundService);

    void Start() override;
    void Update() override { RefreshView(); }
    void OnDestroy() override { _subscriptions.Dispose(); }

    template <class V>
    void Fields(V& v);

private:
    void RefreshView();
    void OnStackChanged(bool pushed);

    Platform::Handle<Gameplay::Characters::ProductReceivePermissionBase> _productReceivePermission;
    Platform::Handle<ItemsStackBase> _stack;
    Platform::Handle<Platform::GameObject> _maxItemsPopup;
    std::shared_ptr<Input::VibrationService> _vibrationService;
    std::shared_ptr<Utils::Sounds::SoundService> _soundService;
    Platform::CompositeDisposable _subscriptions;
};

} // namespace Brackwell::Dockmere::ItemsStacking
