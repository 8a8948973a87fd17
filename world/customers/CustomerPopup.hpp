// The bubble over a passenger's head: an icon (a product's name, or the
// plane for the gate) or a progress bar that fills while the passenger is
// served. Showing and hiding switch the bubble's root and the animator's
// "IsShowing"; Show(duration) and Show(duration, cooldown) run a timed
// sequence (once, or on a loop), and every Show or Hide first stops the one
// running. The icon operations leave a running sequence alone.
// Content: "Root" (the bubble, required), "Animator" (optional), "Icon" (a
// WorldLabel, required), "ProgressRoot" (required), "ProgressFill" (an object
// scaled along x with the progress, required), "AirplaneText" (the gate
// bubble's icon, default "Plane").
#pragma once

#include <memory>
#include <string>

#include "platform/animation/Animator.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInjectable.hpp"
#include "platform/render/WorldLabel.hpp"
#include "shell/products/ProductsData.hpp"
#include "shell/settings/ProductPersistenceId.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class CustomerPopup : public Platform::ComponentBase<CustomerPopup>, public Platform::IInjectable {
public:
    CustomerPopup() = default;
    // A copy is hidden and runs nothing.
    CustomerPopup(const CustomerPopup& other)
        : ComponentBase(other), _root(other._root), _animator(other._animator), _icon(other._icon),
          _progressRoot(other._progressRoot), _progressFill(other._progressFill), _airplaneText(other._airplaneText),
          _productsData(other._productsData) {}
    CustomerPopup& operator=(const CustomerPopup&) = delete;

    // Takes the ProductsData for the products' icons.
    void Construct(Platform::Resolver& resolver) override;
    void SetProductsData(std::shared_ptr<const Products::ProductsData> productsData) { _productsData = std::move(productsData); }

    bool IsShown() const { return _isShown; }

    void Show();
    void Show(float duration);
    void Show(float duration, float cooldown);
    void Hide();

    void SetProductIcon(const Products::ProductPersistenceId& productId);
    void SetAirplaneIcon();
    void SetProgressIcon(float progress);
    void UpdateProgressIcon(float progress);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    template <class V>
    void Fields(V& v);

private:
    void KillSequence();
    void SetShowing(bool showing);
    void HideIconAndProgress();
    // One step of a timed sequence: shown for `duration`, then hidden (for
    // `cooldown` before the next round when looping).
    void RunSequenceStep(float duration, float cooldown, bool loop);

    Platform::Handle<Platform::GameObject> _root;
    Platform::Handle<Platform::Animator> _animator;
    Platform::Handle<Platform::WorldLabel> _icon;
    Platform::Handle<Platform::GameObject> _progressRoot;
    Platform::Handle<Platform::GameObject> _progressFill;
    std::string _airplaneText = "Plane";
    std::shared_ptr<const Products::ProductsData> _productsData;
    Platform::Disposable _sequence;
    bool _isShown = false;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters
