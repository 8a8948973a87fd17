// The base of the generators that hire assistants for a departure area: at
// Init it reads its config (the assistant kinds it hires from, its start
// delay) and makes its own random source; at Run it starts its kind's
// generator (RunGenerator). Kinds: CarryAssistantGenerator and
// GateAssistantGenerator.
#pragma once

#include <memory>

#include "platform/core/Disposable.hpp"
#include "platform/text/SystemRandom.hpp"
#include "shell/settings/AssistantGeneratorConfig.hpp"
#include "world/assistants/IAssistantLevel.hpp"
#include "world/characters/CharacterGeneratorBase.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

class AssistantGenerator : public Characters::CharacterGeneratorBase {
public:
    // The base's Init, with where the assistants find the level.
    void Init(Characters::CharacterGeneratorContext context, std::shared_ptr<IAssistantLevel> level);
    using Characters::CharacterGeneratorBase::Init;

    const std::shared_ptr<const Configs::AssistantGeneratorConfig>& Config() const { return _config; }
    bool IsRunning() const { return _isRunning; }

    void OnDestroy() override;

protected:
    AssistantGenerator() = default;
    AssistantGenerator(const AssistantGenerator& other) : Characters::CharacterGeneratorBase(other) {}

    void OnInit() override;
    void OnRun() override;
    virtual void RunGenerator() {}

    // A character of a kind drawn from the config, spawned at this generator.
    Platform::GameObject& SpawnRandomAssistant();
    // Calls action once, Delay seconds of game time after now, unless this
    // generator is gone by then.
    template <class Self>
    void AfterDelay(void (Self::*action)());

    const std::shared_ptr<IAssistantLevel>& Level() const { return _level; }

private:
    std::shared_ptr<const Configs::AssistantGeneratorConfig> _config;
    std::shared_ptr<IAssistantLevel> _level;
    Platform::SystemRandom _random;
    Platform::CompositeDisposable _subscriptions;
    bool _isRunning = false;

protected:
    Platform::CompositeDisposable& Subscriptions() { return _subscriptions; }
};

} // namespace Brackwell::Dockmere::Gameplay::Assistants

#include "platform/rx/Observables.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

template <class Self>
void AssistantGenerator::AfterDelay(void (Self::*action)()) {
    Platform::Handle<Self> self(static_cast<Self&>(*this));
    _subscriptions.Add(Platform::Timer(_config ? _config->Delay() : 0.0).Subscribe([self, action](const std::int64_t&) {
        if (Self* generator = self.Get()) (generator->*action)();
    }));
}

} // namespace Brackwell::Dockmere::Gameplay::Assistants
