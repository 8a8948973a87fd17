// A counter of one currency: its icon and its amount, written through the
// label format (the amount is placeholder 0; "ACR" gives the k/m form).
#pragma once

#include <memory>
#include <string>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "shell/settings/ProductPersistenceId.hpp"

namespace Brackwell::Platform {
class FieldReader;
} // namespace Brackwell::Platform

namespace Brackwell::Dockmere::Ui {

class CommonProductCounterView : public Platform::ComponentBase<CommonProductCounterView> {
public:
    static constexpr const char* DefaultAmountLabelFormat = "{0:ACR}";

    CommonProductCounterView() = default;

    const std::shared_ptr<const Products::ProductPersistenceId>& ProductId() const { return _productId; }

    void Init(const std::string& icon);
    void SetAmount(int amount);

    // The product is required and the format must take an int amount.
    template <class V>
    void Fields(V& v);
    // Refuses read values the field list cannot check alone.
    void CheckFields(Platform::FieldReader& reader) const;

private:
    std::shared_ptr<const Products::ProductPersistenceId> _productId;
    Platform::Handle<Platform::Image> _iconImage;
    Platform::Handle<Platform::Text> _amountLabel;
    std::string _amountLabelFormat = DefaultAmountLabelFormat;
};

} // namespace Brackwell::Dockmere::Ui
