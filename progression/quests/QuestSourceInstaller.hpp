// The installer of one quest source's own scope (an object with a SubContext,
// laid out inactive: the quest service activates it). It binds the source's
// id, its chain of containers and the factory that makes them under the
// source's manager ("Root").
// Content: "SourceId" ({"id": ...} a QuestSourcePersistenceId, required),
// "QuestContainerManagerData" ({"data": ...}, required), "Root" ({"ref": ...}
// the QuestContainerManager, required), "RewardPositionAnchor" ({"ref": ...}).
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInstaller.hpp"
#include "progression/quests/QuestContainerManager.hpp"
#include "progression/quests/QuestContainerManagerData.hpp"
#include "shell/settings/QuestSourcePersistenceId.hpp"

namespace Brackwell::Quests {

// Where a quest's reward would fly from; bound for the quests of a source.
struct QuestRewardPositionAnchor {
    Platform::Handle<Platform::GameObject> Anchor;
};

class QuestSourceInstaller : public Platform::ComponentBase<QuestSourceInstaller>, public Platform::IInstaller {
public:
    void InstallBindings(Platform::Container& container) override;

    const std::shared_ptr<const QuestSourcePersistenceId>& SourceId() const { return _sourceId; }

    template <class V>
    void Fields(V& v);

private:
    std::shared_ptr<const QuestSourcePersistenceId> _sourceId;
    std::shared_ptr<const QuestContainerManagerData> _questContainerManagerData;
    Platform::Handle<QuestContainerManager> _root;
    Platform::Handle<Platform::GameObject> _rewardPositionAnchor;
};

} // namespace Brackwell::Quests
