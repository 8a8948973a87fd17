/*
 * Draws a product's icon and amount on widgets the scene refers to. Fields reads the product, the
 * widgets and the format, and CheckFields tries the format out. After that Init sets the icon, and
 * SetAmount rewrites the whole label for each new amount. Either widget may be missing and is then
 * skipped, while the product id is required.
 */
#include "shell/ui/CommonProductCounterView.hpp"

#include "foundation/extensions/AcronymedPrintCustomFormatter.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/text/CompositeFormat.hpp"

namespace Brackwell::Dockmere::Ui {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, CommonProductCounterView, "CommonProductCounterView");

void CommonProductCounterView::Init(const std::string& icon) {
    if (Image* image = _iconImage.Get()) image->SetSprite(icon);
}

void CommonProductCounterView::SetAmount(int amount) {
    // Without a label the formatting is skipped as well.
    if (Text* label = _amountLabel.Get())
        label->SetText(CompositeFormat::Format(Utils::AcronymedPrintCustomFormatter::Instance(), _amountLabelFormat, amount));
}

template <class V>
void CommonProductCounterView::Fields(V& v) {
    v.Required("ProductId", _productId)
        .Field("IconImage", _iconImage)
        .Field("AmountLabel", _amountLabel)
        .Field("AmountLabelFormat", _amountLabelFormat);
}

void CommonProductCounterView::CheckFields(Platform::FieldReader& reader) const {
    // Uses the same formatter and argument type as SetAmount, so the trial meets the format errors
    // that SetAmount would. A format that asks for "{1}" fails, since only placeholder 0 is
    // supplied.
    try {
        (void)CompositeFormat::Format(Utils::AcronymedPrintCustomFormatter::Instance(), _amountLabelFormat, 0);
    } catch (const FormatError& e) {
        reader.Fail(reader.FieldPath("AmountLabelFormat"), "'" + _amountLabelFormat + "' cannot show an amount: " + e.what());
    }
}

DOCKMERE_FIELDS(CommonProductCounterView);

} // namespace Brackwell::Dockmere::Ui
