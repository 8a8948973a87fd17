/*
 * Registers the quest record and maps its content fields: the target must be present and the
 * amount at least 1, while icon, description and reward may be left out.
 */
#include "progression/quests/QuestData.hpp"

#include "platform/scene_io/FieldReader.hpp"
#include "platform/scene_io/RecordRegistry.hpp"

namespace Brackwell::Quests {

DOCKMERE_REGISTER(Record<Platform::DataAsset>, QuestData, "QuestData");

template <class V>
void QuestData::Fields(V& v) {
    v.Required("Target", _target)
        .Field("Amount", _amount, Platform::FieldRule::AtLeast(1))
        .Field("Icon", _icon)
        .Field("Description", _description)
        .Field("Reward", _reward);
}

DOCKMERE_FIELDS(QuestData);

} // namespace Brackwell::Quests
