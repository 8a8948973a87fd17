/*
 * Keeps one list of assistant generators and takes each through the same order: Add,
 * InitGenerator, Run. Init fills the list from the scene roots, and Run starts those generators
 * and then listens for unlocks. OnUnlocked takes newly revealed generators through all three steps
 * at once. SpawnDesiredAssistantCount passes an upgrade request on to the carry generators in the
 * list.
 */
#include "world/assistants/AssistantGeneratorService.hpp"

#include <algorithm>

#include "platform/rx/Observable.hpp"
#include "world/assistants/CarryAssistantGenerator.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

AssistantGeneratorService::AssistantGeneratorService(AssistantGeneratorServiceParams params,
                                                     std::shared_ptr<Configs::ConfigsData> configs,
                                                     std::shared_ptr<IAssistantLevel> level,
                                                     Platform::Handle<Characters::CharacterTemplatePoolBehaviour> characterPool)
    : _params(std::move(params)), _configs(std::move(configs)), _level(std::move(level)),
      _characterPool(std::move(characterPool)) {}

// The unlock handler captures this, so its subscription must not outlive the service.
AssistantGeneratorService::~AssistantGeneratorService() { _subscriptions.Dispose(); }

bool AssistantGeneratorService::Add(AssistantGenerator& generator) {
    if (!generator.GetGameObject().ActiveInHierarchy()) return false;
    // Compares addresses, so a generator reached twice, say through nested roots, is found the
    // second time and rejected.
    const bool known = std::any_of(_generators.begin(), _generators.end(),
                                   [&](const Platform::Handle<AssistantGenerator>& h) { return h.Get() == &generator; });
    if (known) return false;
    _generators.emplace_back(generator);
    return true;
}

void AssistantGeneratorService::InitGenerator(AssistantGenerator& generator) {
    generator.Init(Characters::CharacterGeneratorContext{_params.CharacterRoot, _configs, _characterPool}, _level);
}

void AssistantGeneratorService::Init() {
    // Holds only the generators added by this call, so calling Init again does not initialise
    // known ones twice. Initialising waits until all the roots have been searched.
    std::vector<AssistantGenerator*> added;
    for (const auto& rootHandle : _params.GeneratorRoots) {
        Platform::GameObject* root = rootHandle.Get();
        if (!root) continue;
        for (AssistantGenerator* generator : root->GetComponentsInChildren<AssistantGenerator>(false)) {
            if (Add(*generator)) added.push_back(generator);
        }
    }
    for (AssistantGenerator* generator : added) InitGenerator(*generator);
}

void AssistantGeneratorService::Run() {
    for (const auto& handle : _generators) {
        if (AssistantGenerator* generator = handle.Get()) generator->Run();
    }
    if (!_level) return;
    // Subscribing after the loop keeps OnUnlocked from growing _generators while Run iterates over
    // it. Without a level the generators still run, but no unlocks are followed.
    _subscriptions.Add(_level->OnUnlockTargetsAsObservable().Subscribe(
        [this](const std::vector<Platform::Handle<Platform::GameObject>>& targets) { OnUnlocked(targets); }));
}

void AssistantGeneratorService::OnUnlocked(const std::vector<Platform::Handle<Platform::GameObject>>& targets) {
    for (const auto& target : targets) {
        Platform::GameObject* object = target.Get();
        if (!object) continue;
        auto* generator = object->GetComponent<AssistantGenerator>();
        if (!generator || !Add(*generator)) continue;
        // Must precede Run: OnRun throws while the generator has no config.
        InitGenerator(*generator);
        generator->Run();
    }
}

void AssistantGeneratorService::SpawnDesiredAssistantCount() {
    for (const auto& handle : _generators) {
        // The cast gives null both for other kinds and for an empty handle, so both are skipped.
        if (auto* carry = dynamic_cast<CarryAssistantGenerator*>(handle.Get())) carry->SpawnDesiredAssistantCount();
    }
}

} // namespace Brackwell::Dockmere::Gameplay::Assistants
