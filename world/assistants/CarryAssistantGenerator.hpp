// Hires the carry assistants of one departure area: Delay seconds after it
// runs it tops them up to the area's current AssistantCount value, and
// again whenever the area's upgrade screen asks (SpawnDesiredAssistantCount),
// with its spawn effect when someone was hired. It never sends anyone away.
// Content: "DepartureArea" ({"ref": ...} to the area's assistant workplace,
// required), "SpawnFxSpawner" ({"ref": ...} to a OneShotFxSpawner), and the
// base's "IdProvider" and "BodyMaterials".
#pragma once

#include <vector>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "shell/effects/OneShotFxSpawner.hpp"
#include "world/assistants/AssistantGenerator.hpp"
#include "world/assistants/CarryAssistantBlackboard.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

class CarryAssistantGenerator : public Platform::ComponentBase<CarryAssistantGenerator, AssistantGenerator> {
public:
    CarryAssistantGenerator() = default;
    // A copy has the same area and effect and has hired nobody.
    CarryAssistantGenerator(const CarryAssistantGenerator& other)
        : ComponentBase(other), _departureArea(other._departureArea), _spawnFxSpawner(other._spawnFxSpawner) {}

    // The area's AssistantCount value now, truncated.
    int GetDesiredAssistantCount() const;
    // Hires up to the desired count. Answers whether the counts differed
    // (also when there are more than desired: nobody is sent away).
    bool TrySpawnDesiredAssistantCount();
    // As TrySpawnDesiredAssistantCount, with the spawn effect when anyone
    // was hired.
    void SpawnDesiredAssistantCount();

    // The assistants hired, in hiring order (gone ones included until they
    // are asked for).
    const std::vector<Platform::Handle<CarryAssistantBlackboard>>& Assistants() const { return _assistants; }
    IAssistantWorkplace* DepartureArea() const { return _departureArea.Get(); }

    template <class V>
    void Fields(V& v);

protected:
    void RunGenerator() override;

private:
    int SpawnMissing();
    void SpawnAfterDelay();
    void SpawnAssistant();

    Platform::Handle<IAssistantWorkplace> _departureArea;
    Platform::Handle<::Brackwell::Brinewisp::Vfx::OneShotFxSpawner> _spawnFxSpawner;
    std::vector<Platform::Handle<CarryAssistantBlackboard>> _assistants;
};

} // namespace Brackwell::Dockmere::Gameplay::Assistants
