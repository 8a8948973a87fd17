/*
 * Shows a price and an available or not-available look on scene objects, and hands out the
 * button's clicks. Each call looks its handles up again, so a part that is unset or gone is
 * skipped without an error. The label format comes from content, so it is tried out once when the
 * fields are checked.
 */
#include "shell/upgrades/UpgradeButton.hpp"

#include "foundation/extensions/AcronymedPrintCustomFormatter.hpp"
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
    // The two roots always get opposite values, so one call swaps the looks.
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

template <class V>
void UpgradeButton::Fields(V& v) {
    // These keys are the names content uses; CheckFields repeats "AmountLabelFormat" for its error
    // path, so change both together.
    v.Field("Button", _button)
        .Field("AvailableRoot", _availableRoot)
        .Field("NotAvailableRoot", _notAvailableRoot)
        .Field("AmountLabels", _amountLabels)
        .Field("AmountLabelFormat", _amountLabelFormat);
}

void UpgradeButton::CheckFields(Platform::FieldReader& reader) const {
    try {
        // The text is thrown away: formatting 0 only shows whether the format parses. Other
        // exception types pass through.
        FormatAmount(_amountLabelFormat, 0);
    } catch (const Platform::FormatError& e) {
        reader.Fail(reader.FieldPath("AmountLabelFormat"), e.what());
    }
}

DOCKMERE_FIELDS(UpgradeButton);

} // namespace Brackwell::Dockmere::Upgrades
