// The base of the quest service: Init prepares, Run activates every quest
// source object in list order (each source's scope is built then and its
// manager starts its chain), then the kind's OnRun.
#pragma once

#include "progression/quests/IQuestService.hpp"
#include "progression/quests/QuestSources.hpp"

namespace Brackwell::Quests {

class QuestService : public IQuestService {
public:
    explicit QuestService(QuestSources sources) : _sources(std::move(sources)) {}

    void Init() override { OnInit(); }
    void Run() override;

protected:
    virtual void OnInit() {}
    virtual void OnRun() {}
    const QuestSources& Sources() const { return _sources; }

private:
    QuestSources _sources;
};

} // namespace Brackwell::Quests
