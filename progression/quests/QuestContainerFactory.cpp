/*
 * Instantiates a container template under the chain's root, checks that the copy really carries a
 * quest container and hands it back with its index set.
 */
#include "progression/quests/QuestContainerFactory.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"

namespace Brackwell::Quests {

QuestContainer& QuestContainerFactory::Create(const Platform::TemplateRef& containerTemplate, int containerIndex) const {
    Platform::GameObject* root = _root.Get();
    if (!root) throw Platform::InvalidOperation("The quest chain's root is gone");
    Platform::GameObject& made = containerTemplate.Instantiate(root);
    auto* container = made.GetComponent<QuestContainer>();
    if (!container) {
        // The copy already hangs under the root, so it is destroyed before throwing to leave no
        // stray object there.
        Platform::Destroy(made);
        throw Platform::InvalidOperation("The quest container template '" + containerTemplate.Name() +
                                         "' has no quest container on its root");
    }
    container->SetContainerIndex(containerIndex);
    return *container;
}

} // namespace Brackwell::Quests
