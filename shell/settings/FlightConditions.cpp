/*
 * Binds a flight's seat count and cargo list, then checks the list as a whole for what no single
 * entry can show: that it has entries and that no product repeats.
 */
#include "shell/settings/FlightConditions.hpp"

#include "platform/scene_io/FieldReader.hpp"

#include <string>

#include "platform/scene_io/IdAsset.hpp"

namespace Brackwell::Dockmere::Configs {

template <class V>
void FlightConditions::Fields(V& v) {
    v.Field("SeatCount", _seatCount, Platform::FieldRule::AtLeast(1)).Field("ProductConditions", _productConditions);
}

namespace {

std::string NameOf(const Products::ProductPersistenceId& id) {
    // The name lives on the IdAsset side of the id, which this type does not expose, so a cast
    // looks for it; an id without that side is shown by its ToString text.
    if (const auto* asset = dynamic_cast<const Platform::IdAsset*>(&id)) return asset->Name();
    return id.ToString();
}

} // namespace

void FlightConditions::CheckFields(Platform::FieldReader& reader) const {
    if (_productConditions.empty()) reader.Fail(reader.FieldPath("ProductConditions"), "lists no product");
    // Each condition is compared with those before it, so a repeat is reported at the later index
    // and points back to the earlier one: products A, B, A fail at [2] with "first at [0]".
    for (std::size_t i = 0; i < _productConditions.size(); ++i) {
        const auto& id = _productConditions[i].ProductPersistenceId();
        for (std::size_t j = 0; j < i; ++j) {
            // A condition without a product is passed over here, since its own field list already
            // marks the product as required.
            if (id && id->Equals(_productConditions[j].ProductPersistenceId().get())) {
                reader.Fail(reader.FieldPath("ProductConditions[" + std::to_string(i) + "].ProductPersistenceId"),
                            "lists '" + NameOf(*id) + "' again (first at [" + std::to_string(j) + "])");
            }
        }
    }
}

DOCKMERE_FIELDS(FlightConditions);

} // namespace Brackwell::Dockmere::Configs
