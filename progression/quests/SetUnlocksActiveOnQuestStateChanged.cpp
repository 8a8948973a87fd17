/*
 * When the quest state changes, walks the unlockers registered at that moment and sets each one's
 * spot, flipping the configured value for those on the exception list. An unlocker registered
 * later is not touched by this component until the next change.
 */
#include "progression/quests/SetUnlocksActiveOnQuestStateChanged.hpp"

#include "level/unlockers/Unlocker.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Quests {

DOCKMERE_REGISTER(Component, SetUnlocksActiveOnQuestStateChanged, "SetUnlocksActiveOnQuestStateChanged");

template <class V>
void SetUnlocksActiveOnQuestStateChanged::Fields(V& v) {
    DoOnQuestStateChanged::Fields(v);
    v.Field("Active", _active).Field("Except", _except);
}

DOCKMERE_FIELDS(SetUnlocksActiveOnQuestStateChanged);

void SetUnlocksActiveOnQuestStateChanged::Construct(Platform::Resolver& resolver) {
    DoOnQuestStateChanged::Construct(resolver);
    _levelService = resolver.Resolve<Level::ILevelService>();
}

void SetUnlocksActiveOnQuestStateChanged::OnQuestStateChanged() {
    for (Level::Unlocker* unlocker : _levelService->Get<Level::Unlocker>()) {
        bool excepted = false;
        for (const auto& id : _except) {
            // A null list entry or an unlocker without an id matches nothing, so such an unlocker
            // gets the plain value.
            if (id && unlocker->GetPersistenceId() && id->Equals(unlocker->GetPersistenceId().get())) excepted = true;
        }
        // Comparing the two bools flips the value for exceptions: with Active true, a listed
        // unlocker gets false and the others true.
        unlocker->SetUnlockActive(_active != excepted);
    }
}

} // namespace Brackwell::Dockmere::Quests
