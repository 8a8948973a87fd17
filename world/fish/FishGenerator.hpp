// Keeps a bounded number of fish swimming in a rectangle of the sea centred
// on the generator: Run spawns one fish at once, then, every SpawnInterval
// seconds of game time, waits until fewer than MaxFishCount swim and spawns
// the next. A boat that takes a fish raises its catch event, which frees
// the fish's place here. The routine is this component's own frame work, so
// it ends with the generator's object.
//
// Content: "Templates" (fish templates, each rooted in a FishFlow),
// "Size" ([x, z]: the area's extent along world x and z), "MaxFishCount",
// "SpawnInterval" (seconds), "CurrentFishCount" (the count at start, 0).
#pragma once

#include <vector>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Math.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/scene_io/TemplateRef.hpp"

namespace Brackwell::Dockmere::Fishing {

class FishGenerator : public Platform::ComponentBase<FishGenerator> {
public:
    FishGenerator() = default;
    // A copy has the settings and does not run.
    FishGenerator(const FishGenerator& other)
        : ComponentBase(other), _templates(other._templates), _size(other._size), _maxFishCount(other._maxFishCount),
          _spawnInterval(other._spawnInterval), _currentFishCount(other._currentFishCount) {}

    // Starts the spawning routine: one fish at once. Running twice changes nothing.
    void Run();
    bool IsRunning() const { return _running; }

    // A fish was caught: its place is free.
    void FishCatch() { --_currentFishCount; }
    void ChangeFishAmount(bool increase) { _currentFishCount += increase ? 1 : -1; }
    int CurrentFishCount() const { return _currentFishCount; }
    int MaxFishCount() const { return _maxFishCount; }

    void Update() override;

    template <class V>
    void Fields(V& v);
    void CheckFields(Platform::FieldReader& reader) const;

private:
    // Throws InvalidOperation without templates.
    void SpawnFish();

    std::vector<Platform::TemplateRef> _templates;
    Platform::Vector2 _size{1.0f, 1.0f};
    int _maxFishCount = 1;
    float _spawnInterval = 1.0f;
    int _currentFishCount = 0;

    bool _running = false;
    // Game time since the last spawn, and whether that interval has passed.
    double _sinceSpawn = 0;
    bool _intervalPassed = false;
};

} // namespace Brackwell::Dockmere::Fishing
