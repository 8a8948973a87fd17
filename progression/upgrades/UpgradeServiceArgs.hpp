// What the world upgrade spots' service is given: the root under which the
// spots are found and the currency that pays for their levels.
// Content: {"Root": {"ref": ...}, "RequiredConsumableId": {"id": "Money"}}.
#pragma once

#include <memory>

#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/FieldRule.hpp"
#include "shell/settings/ProductPersistenceId.hpp"

namespace Brackwell::Brinewisp::Upgrades {

struct UpgradeServiceArgs {
    Platform::Handle<Platform::GameObject> Root;
    std::shared_ptr<const Dockmere::Products::ProductPersistenceId> RequiredConsumableId;

    template <class V>
    void Fields(V& v) {
        v.Field("Root", Root, Platform::FieldRule::Required())
            .Field("RequiredConsumableId", RequiredConsumableId, Platform::FieldRule::Required());
    }
};

} // namespace Brackwell::Brinewisp::Upgrades
