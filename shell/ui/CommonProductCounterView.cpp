#include "shell/ui/CommonProductCounterView.hpp"

#include "foundation/extensions/AcronymedPrintCustomFormatter.hpp"
#include "platform/core/CloneContext.hpp"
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
    if (Text* label = _amountLabel.Get())
        label->SetText(CompositeFormat::Format(Utils::AcronymedPrintCustomFormatter::Instance(), _amountLabelFormat, amount));
}

void CommonProductCounterView::SetParts(std::shared_ptr<const Products::ProductPersistenceId> productId,
                                        Handle<Image> icon, Handle<Text> amountLabel, std::string amountLabelFormat) {
    _productId = std::move(productId);
    _iconImage = std::move(icon);
    _amountLabel = std::move(amountLabel);
    _amountLabelFormat = std::move(amountLabelFormat);
}

void CommonProductCounterView::ReadFields(FieldReader& reader) {
    reader.Required("_productId", _productId)
        .Field("_iconImage", _iconImage)
        .Field("_amountLabel", _amountLabel)
        .Field("_amountLabelFormat", _amountLabelFormat);
    try {
        (void)CompositeFormat::Format(Utils::AcronymedPrintCustomFormatter::Instance(), _amountLabelFormat, 0);
    } catch (const FormatError& e) {
        reader.Fail(reader.FieldPath("_amountLabelFormat"), "'" + _amountLabelFormat + "' cannot show an amount: " + e.what());
    }
}

void CommonProductCounterView::RemapHandles(CloneContext& context) {
    context.RemapInPlace(_iconImage);
    context.RemapInPlace(_amountLabel);
}

} // namespace Brackwell::Dockmere::Ui
