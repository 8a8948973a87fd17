// One world upgrade spot: the key of its "Configs.json" entry, its id (also
// the id of its saved object, so a spot carrying the fishing boat's id
// upgrades the boat) and its view.
// Content: "ConfigId" (text), "Id" ({"id": ...}, a WorldObjectId), "View" (ref).
#pragma once

#include <memory>
#include <string>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "progression/upgrades/UpgradeBlackboard.hpp"
#include "world/objects/WorldObjectFlowBase.hpp"
#include "shell/settings/WorldObjectId.hpp"

namespace Brackwell::Brinewisp::Upgrades {

class UpgradeView;

class UpgradeFlow
    : public Platform::ComponentBase<UpgradeFlow, Dockmere::Gameplay::World::WorldObjectFlowBase<UpgradeBlackboard>> {
public:
    const std::string& ConfigId() const { return _configId; }
    const std::shared_ptr<const Dockmere::Gameplay::World::WorldObjectId>& Id() const { return _id; }
    UpgradeView* View() const;

    template <class V>
    void Fields(V& v);

private:
    std::string _configId;
    std::shared_ptr<const Dockmere::Gameplay::World::WorldObjectId> _id;
    Platform::Handle<UpgradeView> _view;
};

} // namespace Brackwell::Brinewisp::Upgrades
