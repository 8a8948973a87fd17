/*
 * Registers a panel category whose callbacks read and change one shared State. The component holds
 * the lasting reference to that State, while the callbacks hold weak ones. The texts find the
 * runner anew through Selection at each call, so they follow runners that come and go.
 */
#include "world/ai/BehaviourTreeDebugOptions.hpp"

#include "platform/bt/BehaviourTreeRunner.hpp"
#include "platform/bt/BehaviourTreeSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "world/ai/AiTaskPath.hpp"

namespace Brackwell::Dockmere::Gameplay::Ai {

DOCKMERE_REGISTER(Component, BehaviourTreeDebugOptions, "BehaviourTreeDebugOptions");

Platform::BehaviourTreeRunner* BehaviourTreeDebugOptions::State::Selection() const {
    if (!Engine) return nullptr;
    const auto runners = Engine->System<Platform::BehaviourTreeSystem>().Runners();
    if (runners.empty()) return nullptr;
    const int count = static_cast<int>(runners.size());
    // C++ % keeps the dividend's sign, so count is added before the second modulo. With 3 runners,
    // Selected -1 gives -1, then 2, the last runner; Selected 4 gives 1.
    const int index = ((Selected % count) + count) % count;
    return runners[static_cast<std::size_t>(index)];
}

std::string BehaviourTreeDebugOptions::State::ObjectText() const {
    const Platform::BehaviourTreeRunner* runner = Selection();
    if (!runner) return "no behaviour tree runs";
    std::string path = runner->GetGameObject().Name();
    // Each ancestor is put in front, so the text reads from the topmost object down to the
    // runner's own.
    for (const Platform::GameObject* parent = runner->GetGameObject().Parent(); parent; parent = parent->Parent()) {
        path = parent->Name() + "/" + path;
    }
    return path;
}

std::string BehaviourTreeDebugOptions::State::PathText() const {
    const Platform::BehaviourTreeRunner* runner = Selection();
    return runner ? AiTaskPath::Describe(*runner) : std::string("-");
}

void BehaviourTreeDebugOptions::Construct(Platform::Resolver& resolver) {
    Register(resolver.Resolve<Platform::DebugOptions>());
}

void BehaviourTreeDebugOptions::Register(std::shared_ptr<Platform::DebugOptions> panel) {
    if (!panel) throw Platform::ArgumentNull("panel");
    // A repeated call keeps the first registration, so the options are not added twice.
    if (_panel) return;
    _state = std::make_shared<State>();
    _state->Engine = &GetEngine();
    // Callbacks capture this weak pointer rather than the component, so once OnDestroy drops
    // _state, lock() fails and they return defaults or do nothing.
    std::weak_ptr<State> weak = _state;
    _container = std::make_shared<Platform::DebugOptionsContainer>();
    _container->Category = CategoryName;
    _container->Fields.push_back(Platform::DebugIntField{
        CharacterFieldName, [weak] { auto s = weak.lock(); return s ? s->Selected : 0; },
        [weak](int value) { if (auto s = weak.lock()) s->Selected = value; }});
    _container->Buttons.push_back(Platform::DebugButton{NextButtonName, [weak] {
        // Grows without wrapping; Selection wraps it on reading. With 3 runners, a step from 2
        // makes the field read 3 and selects runner 0.
        if (auto s = weak.lock()) ++s->Selected;
    }});
    _container->Texts.push_back(Platform::DebugTextLine{ObjectTextName, [weak] {
        auto s = weak.lock();
        return s ? s->ObjectText() : std::string();
    }});
    _container->Texts.push_back(Platform::DebugTextLine{TaskPathTextName, [weak] {
        auto s = weak.lock();
        return s ? s->PathText() : std::string();
    }});
    _panel = std::move(panel);
    _panel->Register(_container);
}

void BehaviourTreeDebugOptions::OnDestroy() {
    // _panel is null if Register never completed, and then there is nothing to remove.
    if (_panel) _panel->Remove(_container);
    _panel.reset();
    _state.reset();
}

} // namespace Brackwell::Dockmere::Gameplay::Ai
