/*
 * Pushes values straight to scene objects through handles that are checked at each use, so an
 * unset or destroyed label, gauge or root is skipped without an error. The haptics and sounds from
 * Construct are optional in the same way. Of the values passed to the setters, only the fill share
 * is remembered here.
 */
#include "level/unlockers/ProductSpendUnlockerView.hpp"

#include <algorithm>
#include <cmath>

#include "foundation/extensions/AcronymedPrint.hpp"
#include "foundation/sounds/SoundService.hpp"
#include "platform/core/Transform.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/input/VibrationService.hpp"

namespace Brackwell::Dockmere::Level {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, ProductSpendUnlockerView, "ProductSpendUnlockerView");

template <class V>
void ProductSpendUnlockerView::Fields(V& v) {
    v.Field("ProductAmountLabel", _productAmountLabel)
        .Field("ProgressFill", _progressFill)
        .Field("ShowHideRoot", _showHideRoot)
        .Field("MoneyFlyDuration", _moneyFlyDuration, FieldRule::AtLeast(0));
}

DOCKMERE_FIELDS(ProductSpendUnlockerView);

void ProductSpendUnlockerView::Construct(Resolver& resolver) {
    // TryResolve leaves a service null when it is not bound, which is why both feedback methods
    // test before they play.
    Construct(resolver.TryResolve<Input::VibrationService>(), resolver.TryResolve<Utils::Sounds::SoundService>());
}

void ProductSpendUnlockerView::Construct(std::shared_ptr<Input::VibrationService> vibration,
                                         std::shared_ptr<Utils::Sounds::SoundService> sounds) {
    _vibration = std::move(vibration);
    _sounds = std::move(sounds);
}

void ProductSpendUnlockerView::SetProductAmount(int amount) {
    if (auto* label = _productAmountLabel.Get()) label->SetText(::Brackwell::Utils::AcronymedPrint::ToString(amount));
}

void ProductSpendUnlockerView::SetProgressFill(float fill) {
    // A non-finite share, such as 0/0 when there is nothing to pay, counts as full; it is caught
    // first because a clamp lets NaN through. 1.3 becomes 1 and -0.2 becomes 0. The share is
    // stored before the bar is looked up, so ProgressFill() answers without one.
    _fill = std::isfinite(fill) ? std::clamp(fill, 0.0f, 1.0f) : 1.0f;
    if (auto* bar = _progressFill.Get()) {
        // Only x carries the share; y and z keep their values from the scene.
        Vector3 scale = bar->GetTransform().LocalScale();
        scale.x = _fill;
        bar->GetTransform().SetLocalScale(scale);
    }
}

void ProductSpendUnlockerView::PlayProductSpendFeedback() {
    if (_vibration) _vibration->VibrateLightImpact();
}

void ProductSpendUnlockerView::PlayUnlockFeedback() {
    if (_sounds && _sounds->Playlist().Unlock) _sounds->RequestSoundPlay(*_sounds->Playlist().Unlock);
}

void ProductSpendUnlockerView::SetVisible(bool visible) {
    if (auto* root = _showHideRoot.Get()) root->SetActive(visible);
}

} // namespace Brackwell::Dockmere::Level
