/*
 * Keeps the unlock order as a list of ids and finds positions in it. A list made in code is
 * checked for null ids by the constructor, a read one by CheckFields.
 */
#include "shell/settings/UnlockOrderConfigData.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/settings/ConfigBase.hpp"

namespace Brackwell::Dockmere::Configs {

DOCKMERE_REGISTER(Record<Platform::DataAsset>, UnlockOrderConfigData, "UnlockOrderConfigData");

UnlockOrderConfigData::UnlockOrderConfigData(std::vector<std::shared_ptr<const Level::UnlockerPersistenceId>> order)
    : _order(std::move(order)) {
    for (const auto& id : _order)
        if (!id) throw Platform::ArgumentNull("order: an unlocker id is null");
}

// Searches from the front, so an id listed twice gets its first position: in the order A, B, A,
// the answer for A is 0.
int UnlockOrderConfigData::FindOrder(const Level::UnlockerPersistenceId& id) const {
    for (std::size_t i = 0; i < _order.size(); ++i)
        if (id.Equals(_order[i].get())) return static_cast<int>(i);
    return -1;
}

template <class V>
void UnlockOrderConfigData::Fields(V& v) {
    v.Field("Order", _order);
}

void UnlockOrderConfigData::CheckFields(Platform::FieldReader& reader) const {
    ConfigBase::RequireEntries(reader, "Order", _order);
}

DOCKMERE_FIELDS(UnlockOrderConfigData);

} // namespace Brackwell::Dockmere::Configs
