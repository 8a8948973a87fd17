/*
 * Two steps prepare a generator before it may hire: Init stores the level and OnInit loads the
 * config, then OnRun starts the kind's RunGenerator. SpawnRandomAssistant relies on both the
 * config and the random source from OnInit.
 */
#include "world/assistants/AssistantGenerator.hpp"

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

void AssistantGenerator::Init(Characters::CharacterGeneratorContext context, std::shared_ptr<IAssistantLevel> level) {
    // Stored ahead of the base's Init, so Level() already answers during that call.
    _level = std::move(level);
    Characters::CharacterGeneratorBase::Init(std::move(context));
}

void AssistantGenerator::OnInit() {
    _config = GetConfig<Configs::AssistantGeneratorConfig>();
    // SpawnRandomAssistant draws an index below the list's size, so an empty list is refused here.
    if (_config->Characters().empty()) {
        throw Platform::InvalidOperation("The assistant generator " + GetGameObject().Name() + " has no characters to hire");
    }
    _random = Platform::SystemRandom();
}

void AssistantGenerator::OnRun() {
    if (!_config) throw Platform::InvalidOperation("Assistant generator " + GetGameObject().Name() + " runs before Init");
    // Run once: a second run would hire a second round.
    if (_isRunning) return;
    // Set before RunGenerator, so a nested call returns early.
    _isRunning = true;
    RunGenerator();
}

void AssistantGenerator::OnDestroy() {
    _subscriptions.Dispose();
    Characters::CharacterGeneratorBase::OnDestroy();
}

Platform::GameObject& AssistantGenerator::SpawnRandomAssistant() {
    const auto& characters = _config->Characters();
    return SpawnCharacter(characters[static_cast<std::size_t>(_random.Next(static_cast<int>(characters.size())))]);
}

} // namespace Brackwell::Dockmere::Gameplay::Assistants
