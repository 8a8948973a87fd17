// Base of every passenger and assistant task: when the tree wakes it (once,
// before its first run) it finds the character's parts on the tree's owner:
// the ids provider, the navigation agent and the blackboard T on the owner
// itself, the CharacterBase and CharacterView on the owner or its children.
// The accessors throw InvalidOperation naming the part a character lacks, so
// a template missing one fails where the task first needs it.
#pragma once

#include <string>
#include <type_traits>

#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/navigation/NavMeshAgent.hpp"
#include "world/ai/AiActionTaskBase.hpp"
#include "world/ai/BlackboardBase.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/characters/CharacterIdsProvider.hpp"
#include "world/characters/CharacterView.hpp"

namespace Brackwell::Dockmere::Gameplay::Ai {

template <class T>
    requires std::is_base_of_v<BlackboardBase, T>
class CustomerTaskBase : public AiActionTaskBase {
public:
    // Derived tasks that wake too call this first.
    void OnAwake() override {
        Platform::GameObject& owner = Owner();
        _idsProvider = owner.GetComponent<Characters::CharacterIdsProvider>();
        _agent = owner.GetComponent<Platform::NavMeshAgent>();
        _character = owner.GetComponentInChildren<Characters::CharacterBase>(true);
        _view = owner.GetComponentInChildren<Characters::CharacterView>(true);
        _blackboard = owner.GetComponent<T>();
    }

    T& Blackboard() const { return Need(_blackboard, "blackboard"); }
    Characters::CharacterIdsProvider& IdsProvider() const { return Need(_idsProvider, "CharacterIdsProvider"); }
    Characters::CharacterBase& Character() const { return Need(_character, "CharacterBase"); }
    Characters::CharacterView& View() const { return Need(_view, "CharacterView"); }
    Platform::NavMeshAgent& Agent() const { return Need(_agent, "navigation agent"); }

protected:
    CustomerTaskBase() = default;
    // The copy finds its own character's parts when it wakes.
    CustomerTaskBase(const CustomerTaskBase& other) : AiActionTaskBase(other) {}

private:
    template <class U>
    U& Need(const Platform::Handle<U>& part, const char* what) const {
        if (U* found = part.Get()) return *found;
        const std::string owner = IsBound() ? "'" + Owner().Name() + "'" : "an unbound tree";
        throw Platform::InvalidOperation(TypeTag() + " on " + owner + " has no " + what);
    }

    Platform::Handle<Characters::CharacterIdsProvider> _idsProvider;
    Platform::Handle<Characters::CharacterBase> _character;
    Platform::Handle<Characters::CharacterView> _view;
    Platform::Handle<Platform::NavMeshAgent> _agent;
    Platform::Handle<T> _blackboard;
};

} // namespace Brackwell::Dockmere::Gameplay::Ai
