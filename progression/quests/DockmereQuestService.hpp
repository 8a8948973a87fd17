// The game's quest service: besides starting the chains, it reports every
// unlocker that opens as progress of the unlock target naming it.
#pragma once

#include <memory>

#include "level/level/ILevelService.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "platform/rx/MessageBroker.hpp"
#include "progression/quests/QuestService.hpp"

namespace Brackwell::Dockmere::Quests {

class DockmereQuestService : public ::Brackwell::Quests::QuestService, public Platform::IDisposable {
public:
    DOCKMERE_INJECT(DockmereQuestService, ::Brackwell::Quests::QuestSources, std::shared_ptr<Level::ILevelService>,
                    std::shared_ptr<Platform::MessageBroker>)
    DockmereQuestService(::Brackwell::Quests::QuestSources sources, std::shared_ptr<Level::ILevelService> levelService,
                         std::shared_ptr<Platform::MessageBroker> messages)
        : QuestService(std::move(sources)), _levelService(std::move(levelService)), _messages(std::move(messages)) {}

    void Dispose() override { _unlocks.Dispose(); }

protected:
    void OnRun() override;

private:
    std::shared_ptr<Level::ILevelService> _levelService;
    std::shared_ptr<Platform::MessageBroker> _messages;
    Platform::Disposable _unlocks;
};

} // namespace Brackwell::Dockmere::Quests
