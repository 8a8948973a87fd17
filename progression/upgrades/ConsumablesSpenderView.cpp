/*
 * Passes the state of a payment on to lists of scene objects. The setters walk their handles and
 * skip one whose object is gone, so an empty or partly destroyed list is no error. Amount labels
 * and the field check share one formatting helper, which means a format is tried out the same way
 * it is later used.
 */
#include "progression/upgrades/ConsumablesSpenderView.hpp"

#include "foundation/extensions/AcronymedPrintCustomFormatter.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/text/CompositeFormat.hpp"

namespace Brackwell::Utils::Consumables {

DOCKMERE_REGISTER(Component, ConsumablesSpenderView, "ConsumablesSpenderView");

namespace {
std::string FormatAmount(const std::string& format, int amount) {
    return Platform::CompositeFormat::Format(AcronymedPrintCustomFormatter::Instance(), format, amount);
}

void SetAllActive(const std::vector<Platform::Handle<Platform::GameObject>>& roots, bool isActive) {
    for (const auto& root : roots) {
        if (auto* r = root.Get()) r->SetActive(isActive);
    }
}
} // namespace

void ConsumablesSpenderView::SetActive(bool isActive) { SetAllActive(_visualRoots, isActive); }

void ConsumablesSpenderView::SetAmount(int amount) {
    // Formatted once, ahead of the loop: the labels all get the same text, and a format that
    // throws does so before any label has changed.
    const std::string text = FormatAmount(_amountLabelsFormat, amount);
    for (const auto& label : _amountLabels) {
        if (auto* l = label.Get()) l->SetText(text);
    }
}

void ConsumablesSpenderView::SetFillAmount(float fill) {
    for (const auto& image : _fillImages) {
        if (auto* i = image.Get()) i->SetFillAmount(fill);
    }
}

void ConsumablesSpenderView::SetNotificationActive(bool isActive) { SetAllActive(_notificationRoots, isActive); }

template <class V>
void ConsumablesSpenderView::Fields(V& v) {
    v.Field("AmountLabels", _amountLabels)
        .Field("AmountLabelsFormat", _amountLabelsFormat)
        .Field("FillImages", _fillImages)
        .Field("VisualRoots", _visualRoots)
        .Field("BillboardRoots", _billboardRoots)
        .Field("NotificationRoots", _notificationRoots);
}

void ConsumablesSpenderView::CheckFields(Platform::FieldReader& reader) const {
    try {
        // A trial run with the amount 0, whose text is thrown away. Only a FormatError becomes a
        // field failure; other exceptions pass through.
        FormatAmount(_amountLabelsFormat, 0);
    } catch (const Platform::FormatError& e) {
        reader.Fail(reader.FieldPath("AmountLabelsFormat"), e.what());
    }
}

DOCKMERE_FIELDS(ConsumablesSpenderView);

} // namespace Brackwell::Utils::Consumables
