// The look of a payment in progress: the amount still to pay on every world
// label, a fill for what is paid, and a notification shown while the payer
// holds enough to pay the rest.
#pragma once

#include <string>
#include <vector>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/render/WorldLabel.hpp"
#include "platform/ui/Image.hpp"

namespace Brackwell::Platform {
class FieldReader;
} // namespace Brackwell::Platform

namespace Brackwell::Utils::Consumables {

class ConsumablesSpenderView : public Platform::ComponentBase<ConsumablesSpenderView> {
public:
    static constexpr const char* DefaultAmountLabelsFormat = "{0:ACR}";

    void SetActive(bool isActive);
    // Every label shows the format applied to the amount ("ACR" included).
    void SetAmount(int amount);
    void SetFillAmount(float fill);
    void SetNotificationActive(bool isActive);

    const std::vector<Platform::Handle<Platform::GameObject>>& BillboardRoots() const { return _billboardRoots; }

    template <class V>
    void Fields(V& v);
    // Refuses a label format that cannot format an amount.
    void CheckFields(Platform::FieldReader& reader) const;

private:
    std::vector<Platform::Handle<Platform::WorldLabel>> _amountLabels;
    std::string _amountLabelsFormat = DefaultAmountLabelsFormat;
    std::vector<Platform::Handle<Platform::Image>> _fillImages;
    std::vector<Platform::Handle<Platform::GameObject>> _visualRoots;
    std::vector<Platform::Handle<Platform::GameObject>> _billboardRoots;
    std::vector<Platform::Handle<Platform::GameObject>> _notificationRoots;
};

} // namespace Brackwell::Utils::Consumables
