// The price display of a spend-to-unlock zone: the money still to pay as a
// label on the ground, a gauge that fills as it is paid, a light haptic per
// payment shown and the unlock sound on opening.
// Content: "ProductAmountLabel" ({"ref": ...} to a WorldLabel), "ProgressFill"
// ({"ref": ...}: an object whose x scale is the paid share, 0 to 1),
// "ShowHideRoot" ({"ref": ...}: the object holding the visible display),
// "MoneyFlyDuration" (seconds a coin flies, default 1).
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInjectable.hpp"
#include "platform/render/WorldLabel.hpp"

namespace Brackwell::Utils::Sounds {
class SoundService;
}
namespace Brackwell::Dockmere::Input {
class VibrationService;
}

namespace Brackwell::Dockmere::Level {

class ProductSpendUnlockerView : public Platform::ComponentBase<ProductSpendUnlockerView>, public Platform::IInjectable {
public:
    ProductSpendUnlockerView() = default;
    // A copy has the same parts, no collaborators.
    ProductSpendUnlockerView(const ProductSpendUnlockerView& other)
        : ComponentBase(other), _productAmountLabel(other._productAmountLabel), _progressFill(other._progressFill),
          _showHideRoot(other._showHideRoot), _moneyFlyDuration(other._moneyFlyDuration) {}

    // The haptics and the sounds, each when bound.
    void Construct(Platform::Resolver& resolver) override;
    void Construct(std::shared_ptr<Input::VibrationService> vibration,
                   std::shared_ptr<Utils::Sounds::SoundService> sounds);

    // The label shows AcronymedPrint of the amount.
    void SetProductAmount(int amount);
    void SetProgressFill(float fill);
    void PlayProductSpendFeedback();
    void PlayUnlockFeedback();
    float MoneyFlyDuration() const { return _moneyFlyDuration; }
    void SetVisible(bool visible);
    Platform::GameObject* ShowHideRoot() const { return _showHideRoot.Get(); }
    Platform::WorldLabel* ProductAmountLabel() const { return _productAmountLabel.Get(); }
    float ProgressFill() const { return _fill; }

    void SetParts(Platform::Handle<Platform::WorldLabel> label, Platform::Handle<Platform::GameObject> progressFill,
                  Platform::Handle<Platform::GameObject> showHideRoot, float moneyFlyDuration) {
        _productAmountLabel = std::move(label);
        _progressFill = std::move(progressFill);
        _showHideRoot = std::move(showHideRoot);
        _moneyFlyDuration = moneyFlyDuration;
    }

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Platform::WorldLabel> _productAmountLabel;
    Platform::Handle<Platform::GameObject> _progressFill;
    Platform::Handle<Platform::GameObject> _showHideRoot;
    float _moneyFlyDuration = 1;
    float _fill = 0;
    std::shared_ptr<Input::VibrationService> _vibration;
    std::shared_ptr<Utils::Sounds::SoundService> _sounds;
};

} // namespace Brackwell::Dockmere::Level
