// Finds the assistant generators: at Init the active ones under each root
// (in root order, then scene order), later those an opened unlocker reveals
// among its scene objects. Each generator is added once, and only while it
// is active, so an unlock can never hire a second gate assistant.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "shell/settings/ConfigsData.hpp"
#include "world/assistants/AssistantGenerator.hpp"
#include "world/assistants/AssistantGeneratorServiceParams.hpp"
#include "world/assistants/IAssistantGeneratorService.hpp"
#include "world/assistants/IAssistantLevel.hpp"
#include "world/characters/CharacterTemplatePoolBehaviour.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

class AssistantGeneratorService : public IAssistantGeneratorService {
public:
    DOCKMERE_INJECT(AssistantGeneratorService, AssistantGeneratorServiceParams, std::shared_ptr<Configs::ConfigsData>,
                    std::shared_ptr<IAssistantLevel>, Platform::Handle<Characters::CharacterTemplatePoolBehaviour>)
    AssistantGeneratorService(AssistantGeneratorServiceParams params, std::shared_ptr<Configs::ConfigsData> configs,
                              std::shared_ptr<IAssistantLevel> level,
                              Platform::Handle<Characters::CharacterTemplatePoolBehaviour> characterPool);
    ~AssistantGeneratorService() override;

    void Init() override;
    void Run() override;
    void SpawnDesiredAssistantCount() override;

    const std::vector<Platform::Handle<AssistantGenerator>>& Generators() const { return _generators; }

private:
    // False (nothing done) for an inactive or already known generator.
    bool Add(AssistantGenerator& generator);
    void InitGenerator(AssistantGenerator& generator);
    void OnUnlocked(const std::vector<Platform::Handle<Platform::GameObject>>& targets);

    AssistantGeneratorServiceParams _params;
    std::shared_ptr<Configs::ConfigsData> _configs;
    std::shared_ptr<IAssistantLevel> _level;
    Platform::Handle<Characters::CharacterTemplatePoolBehaviour> _characterPool;
    std::vector<Platform::Handle<AssistantGenerator>> _generators;
    Platform::CompositeDisposable _subscriptions;
};

} // namespace Brackwell::Dockmere::Gameplay::Assistants
