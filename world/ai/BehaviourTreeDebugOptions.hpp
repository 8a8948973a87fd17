// The debug panel's "Behaviour Trees" options: pick one of the characters
// whose behaviour tree runs now ("Character", an index into the enabled
// trees in enable order; "Next" steps on) and read which object it is and
// the chain of tasks it is running ("Task path", AiTaskPath).
//
// A scene component: it registers its options when it is injected and
// removes them when it is destroyed; a press still queued after that does
// nothing.
#pragma once

#include <memory>
#include <string>

#include "platform/core/ComponentBase.hpp"
#include "platform/di/IInjectable.hpp"
#include "platform/services/DebugOptions.hpp"

namespace Brackwell::Platform {
class BehaviourTreeRunner;
class Engine;
} // namespace Brackwell::Platform

namespace Brackwell::Dockmere::Gameplay::Ai {

class BehaviourTreeDebugOptions : public Platform::ComponentBase<BehaviourTreeDebugOptions>,
                                  public Platform::IInjectable {
public:
    static constexpr const char* CategoryName = "Behaviour Trees";
    static constexpr const char* CharacterFieldName = "Character";
    static constexpr const char* NextButtonName = "Next";
    static constexpr const char* ObjectTextName = "Object";
    static constexpr const char* TaskPathTextName = "Task path";

    BehaviourTreeDebugOptions() = default;
    // A copy registers its own options when it is injected.
    BehaviourTreeDebugOptions(const BehaviourTreeDebugOptions& other)
        : Platform::ComponentBase<BehaviourTreeDebugOptions>(other) {}

    // Resolves the panel (the project's DebugOptions) and registers.
    void Construct(Platform::Resolver& resolver) override;
    void Register(std::shared_ptr<Platform::DebugOptions> panel);
    void OnDestroy() override;

    template <class V>
    void Fields(V&) {}

private:
    struct State {
        Platform::Engine* Engine = nullptr;
        int Selected = 0;

        // The selected runner, the index wrapped into the enabled ones; null when none runs.
        Platform::BehaviourTreeRunner* Selection() const;
        std::string ObjectText() const;
        std::string PathText() const;
    };

    std::shared_ptr<State> _state;
    std::shared_ptr<Platform::DebugOptionsContainer> _container;
    std::shared_ptr<Platform::DebugOptions> _panel;
};

} // namespace Brackwell::Dockmere::Gameplay::Ai
