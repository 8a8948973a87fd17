// Makes one container of a chain: a copy of its template under the chain's
// root (injected by the root's scope), told its place in the chain before it
// starts.
#pragma once

#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "progression/quests/QuestContainer.hpp"

namespace Brackwell::Quests {

class QuestContainerFactory {
public:
    explicit QuestContainerFactory(Platform::Handle<Platform::GameObject> root) : _root(std::move(root)) {}

    // Throws InvalidOperation when the root is gone or the template carries
    // no QuestContainer.
    QuestContainer& Create(const Platform::TemplateRef& containerTemplate, int containerIndex) const;

private:
    Platform::Handle<Platform::GameObject> _root;
};

} // namespace Brackwell::Quests
