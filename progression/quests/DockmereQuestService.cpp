/*
 * OnRun drops the old subscription before making a new one, so running twice still publishes one
 * completion message per unlock. The callback holds the broker itself, not this service.
 */
#include "progression/quests/DockmereQuestService.hpp"

#include "level/quests/UnlockLevelObjectQuestTargetData.hpp"
#include "level/unlockers/Unlocker.hpp"

namespace Brackwell::Dockmere::Quests {

void DockmereQuestService::OnRun() {
    _unlocks.Dispose();
    _unlocks = _levelService->OnUnlockAsObservable().Subscribe([messages = _messages](Level::Unlocker* unlocker) {
        if (!unlocker) return;
        messages->Publish(UnlockLevelObjectQuestTargetData::CreateCompleteMessage(unlocker->GetPersistenceId()));
    });
}

} // namespace Brackwell::Dockmere::Quests
