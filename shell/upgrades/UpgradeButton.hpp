// The money buy button of an upgrade row: the next level's price on every
// amount label and an available or not-available look. The look is only
// shown; the button clicks either way.
#pragma once

#include <string>
#include <vector>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Unit.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace Brackwell::Platform {
class FieldReader;
} // namespace Brackwell::Platform

namespace Brackwell::Dockmere::Upgrades {

class UpgradeButton : public Platform::ComponentBase<UpgradeButton> {
public:
    static constexpr const char* DefaultAmountLabelFormat = "{0:ACR}";

    UpgradeButton() = default;
    // A screen template's money-only buy button is copied with its screen.
    UpgradeButton(const UpgradeButton&) = default;

    void SetAvailable(bool isAvailable);
    // Every label shows the format applied to the amount ("ACR" included).
    void SetAmount(int amount);
    // Clicks of the buy button; an empty stream that completes at once when
    // the row has no button.
    Platform::Observable<Platform::Unit> OnClickAsObservable() const;

    void SetRoots(Platform::Handle<Platform::GameObject> availableRoot,
                  Platform::Handle<Platform::GameObject> notAvailableRoot);
    const std::string& AmountLabelFormat() const { return _amountLabelFormat; }

    template <class V>
    void Fields(V& v);
    // Refuses read values the field list cannot check alone.
    void CheckFields(Platform::FieldReader& reader) const;

private:
    Platform::Handle<Platform::Button> _button;
    Platform::Handle<Platform::GameObject> _availableRoot;
    Platform::Handle<Platform::GameObject> _notAvailableRoot;
    std::vector<Platform::Handle<Platform::Text>> _amountLabels;
    std::string _amountLabelFormat = DefaultAmountLabelFormat;
};

} // namespace Brackwell::Dockmere::Upgrades
