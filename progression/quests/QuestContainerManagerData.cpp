/*
 * Loads the ordered template list of a chain and serves it by index, where running off the end is
 * a normal answer and a negative index is an error.
 */
#include "progression/quests/QuestContainerManagerData.hpp"

#include <string>

#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/scene_io/RecordRegistry.hpp"

namespace Brackwell::Quests {

DOCKMERE_REGISTER(Record<Platform::DataAsset>, QuestContainerManagerData, "QuestContainerManagerData");

template <class V>
void QuestContainerManagerData::Fields(V& v) {
    v.Field("Quests", _quests);
}

DOCKMERE_FIELDS(QuestContainerManagerData);

const Platform::TemplateRef* QuestContainerManagerData::Get(int index) const {
    if (index < 0) throw Platform::ArgumentOutOfRange("index", std::to_string(index), "Not found");
    if (index >= static_cast<int>(_quests.size())) return nullptr;
    // Points into the asset's own list, so it must not outlive the asset.
    return &_quests[static_cast<std::size_t>(index)];
}

} // namespace Brackwell::Quests
