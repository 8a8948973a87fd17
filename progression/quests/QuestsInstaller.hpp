// The gameplay scene's quests: the quest service over the scene's quest
// sources (objects laid out inactive; the service activates them when it
// runs), the vest rule the equipment points use and the level lookup the
// quest targets use.
// Content: "Sources" ([{"ref": ...}] the quest-source objects, in start order).
#pragma once

#include <vector>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInstaller.hpp"

namespace Brackwell::Dockmere::Quests {

class QuestsInstaller : public Platform::ComponentBase<QuestsInstaller>, public Platform::IInstaller {
public:
    void InstallBindings(Platform::Container& container) override;

    template <class V>
    void Fields(V& v);

private:
    std::vector<Platform::Handle<Platform::GameObject>> _sources;
};

} // namespace Brackwell::Dockmere::Quests
