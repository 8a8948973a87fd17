#include "shell/upgrades/UpgradeButton.hpp"

#include "foundation/extensions/AcronymedPrintCustomFormatter.hpp"
#include "platform/core/CloneContext.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/text/CompositeFormat.hpp"

namespace Brackwell::Dockmere::Upgrades {

DOCKMERE_REGISTER(Component, UpgradeButton, "UpgradeButton");

namespace {
std::string FormatAmount(const std::string& format, int amount) {
    return Platform::CompositeFormat::Format(Utils::AcronymedPrintCustomFormatter::Instance(), format, amount);
}
} // namespace

void UpgradeButton::SetAvailable(bool isAvailable) {
    if (auto* root = _availableRoot.Get()) root->SetActive(isAvailable);
    if (auto* root = _notAvailableRoot.Get()) root->SetActive(!isAvailable);
}

void UpgradeButton::SetAmount(int amount) {
    const std::string text = FormatAmount(_amountLabelFormat, amount);
    for (const auto& label : _amountLabels) {
        if (auto* l = label.Get()) l->SetText(text);
    }
}

Platform::Observable<Platform::Unit> UpgradeButton::OnClickAsObservable() const {
    if (auto* button = _button.Get()) return button->OnClickAsObservable();
    return Platform::Empty<Platform::Unit>();
}

void UpgradeButton::SetRoots(Platform::Handle<Platform::GameObject> availableRoot,
                             Platform::Handle<Platform::GameObject> notAvailableRoot) {
    _availableRoot = std::move(availableRoot);
    _notAvailableRoot = std::move(notAvailableRoot);
}

void UpgradeButton::SetAmountLabelFormat(std::string format) {
    FormatAmount(format, 0); // a bad format fails here, not at the first price shown
    _amountLabelFormat = std::move(format);
}

void UpgradeButton::ReadFields(Platform::FieldReader& reader) {
    reader.Field("Button", _button)
        .Field("AvailableRoot", _availableRoot)
        .Field("NotAvailableRoot", _notAvailableRoot)
        .Field("AmountLabels", _amountLabels)
        .Field("AmountLabelFormat", _amountLabelFormat);
    try {
        FormatAmount(_amountLabelFormat, 0);
    } catch (const Platform::FormatError& e) {
        reader.Fail(reader.FieldPath("AmountLabelFormat"), e.what());
    }
}

void UpgradeButton::RemapHandles(Platform::CloneContext& context) {
    context.RemapInPlace(_button);
    context.RemapInPlace(_availableRoot);
    context.RemapInPlace(_notAvailableRoot);
    for (auto& label : _amountLabels) context.RemapInPlace(label);
}

} // namespace Brackwell::Dockmere::Upgrades
