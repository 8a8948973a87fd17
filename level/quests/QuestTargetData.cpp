/*
 * Compares quest targets by value and supplies the defaults for kinds without instant completion
 * or a position.
 */
#include "level/quests/QuestTargetData.hpp"

#include <typeinfo>

namespace Brackwell::Quests {

bool QuestTargetData::Equals(const QuestTargetData* other) const {
    if (!other) return false;
    if (other == this) return true;
    // The kinds' TypedEquals casts without a check, so the concrete types must match first.
    if (typeid(*other) != typeid(*this)) return false;
    return TypedEquals(*other);
}

bool QuestTargetData::CheckInstantComplete(Platform::Resolver&) const { return false; }

Platform::Vector3 QuestTargetData::GetPosition(Platform::Resolver&) const { return Platform::Vector3(0.0f); }

bool QuestTargetData::IdEquals(const ::Brackwell::Utils::Persistence::ScriptableId* a,
                               const ::Brackwell::Utils::Persistence::ScriptableId* b) {
    // Tested before the pointers are compared; otherwise two missing ids would count as equal.
    if (!a || !b) return false;
    return a == b || a->Equals(b);
}

} // namespace Brackwell::Quests
