/*
 * Activates the listed source objects in order, skipping dead handles, then calls OnRun.
 */
#include "progression/quests/QuestService.hpp"

namespace Brackwell::Quests {

void QuestService::Run() {
    for (const auto& source : _sources.Objects) {
        if (Platform::GameObject* object = source.Get()) object->SetActive(true);
    }
    OnRun();
}

} // namespace Brackwell::Quests
