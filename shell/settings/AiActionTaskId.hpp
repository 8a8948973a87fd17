// Names one action-task slot of a behaviour tree, so a character's state
// objects can be bound to the task that switches them. Declared with the
// game's other id kinds so that every layer that reads the content's id
// files knows the kind.
#pragma once

#include <memory>
#include <string>

#include "foundation/persistence/ScriptableId.hpp"
#include "shell/settings/GameIdAsset.hpp"

namespace Brackwell::Dockmere::Gameplay::Ai {

class AiActionTaskId : public Configs::GameIdAsset<::Brackwell::Utils::Persistence::ScriptableId> {
public:
    AiActionTaskId(std::string name, std::string kind, Platform::Guid guid)
        : Configs::GameIdAsset<::Brackwell::Utils::Persistence::ScriptableId>(std::move(name), std::move(kind), guid) {}

    static constexpr const char* KindName = "AiActionTaskId";
    // An id made in code (tests, tools) as the content loader would make it.
    static std::shared_ptr<AiActionTaskId> Create(std::string name, const Platform::Guid& guid) {
        return std::make_shared<AiActionTaskId>(std::move(name), KindName, guid);
    }
};

using AiActionTaskIdRef = std::shared_ptr<const AiActionTaskId>;

// Same id asset (equal GUIDs); two missing ids are not a match.
inline bool SameTaskId(const AiActionTaskIdRef& a, const AiActionTaskIdRef& b) {
    return a && b && a->Equals(b.get());
}

} // namespace Brackwell::Dockmere::Gameplay::Ai
