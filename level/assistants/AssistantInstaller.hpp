// Gameplay-scene installer of the assistants: AssistantGeneratorService,
// single, as IAssistantGeneratorService, with the roots its generators sit
// under and the root hired assistants are placed under, over the level's
// senders, recycling and unlocks (LevelAssistantLevel, as IAssistantLevel).
// Content: "GeneratorRoots" (list of {"ref": ...}), "CharacterRoot"
// ({"ref": ...}; the scene root when unset).
#pragma once

#include <vector>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInstaller.hpp"

namespace Brackwell::Dockmere::Level {

class AssistantInstaller : public Platform::ComponentBase<AssistantInstaller>, public Platform::IInstaller {
public:
    void InstallBindings(Platform::Container& container) override;

    template <class V>
    void Fields(V& v);

private:
    std::vector<Platform::Handle<Platform::GameObject>> _generatorRoots;
    Platform::Handle<Platform::GameObject> _characterRoot;
};

} // namespace Brackwell::Dockmere::Level
