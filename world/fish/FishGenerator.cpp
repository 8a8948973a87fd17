/*
 * Spawning is a small state machine driven by frame updates. Run makes the first fish, and
 * SpawnFish restarts the interval each time. Update first waits for the interval to pass, then for
 * a free place, and spawns again. The count rises in SpawnFish and falls through the catch event
 * each fish is subscribed to.
 */
#include "world/fish/FishGenerator.hpp"

#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/text/Random.hpp"
#include "world/fish/FishFlow.hpp"

namespace Brackwell::Dockmere::Fishing {

DOCKMERE_REGISTER(Component, FishGenerator, "FishGenerator");

template <class V>
void FishGenerator::Fields(V& v) {
    v.Field("Templates", _templates)
        .Field("Size", _size)
        .Field("MaxFishCount", _maxFishCount)
        .Field("SpawnInterval", _spawnInterval)
        .Field("CurrentFishCount", _currentFishCount);
}

DOCKMERE_FIELDS(FishGenerator);

void FishGenerator::CheckFields(Platform::FieldReader& reader) const {
    if (_maxFishCount < 0) reader.Fail(reader.FieldPath("MaxFishCount"), "must not be negative");
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(_spawnInterval >= 0)) reader.Fail(reader.FieldPath("SpawnInterval"), "must not be negative");
    if (!(_size.x >= 0) || !(_size.y >= 0)) reader.Fail(reader.FieldPath("Size"), "must not be negative");
}

void FishGenerator::Run() {
    if (_running) return;
    // Set before the spawn because SpawnFish clears it again when there are no templates, which
    // leaves the generator stopped.
    _running = true;
    SpawnFish();
}

void FishGenerator::Update() {
    if (!_running) return;
    // Once the interval has passed, the flag stays set while the water is full, so a freed place
    // is filled on the next update without a second wait.
    if (!_intervalPassed) {
        _sinceSpawn += GetEngine().GetTime().DeltaTime();
        // The interval counts in whole milliseconds, truncated.
        const double interval = std::trunc(static_cast<double>(_spawnInterval) * 1000.0) / 1000.0;
        // The small tolerance keeps rounding in the summed frame times from delaying a spawn by a
        // frame. An interval of 1.2345 s is cut to 1.234 s above.
        if (_sinceSpawn + 1e-9 < interval) return;
        _intervalPassed = true;
    }
    if (_currentFishCount >= _maxFishCount) return;
    SpawnFish();
}

void FishGenerator::SpawnFish() {
    _sinceSpawn = 0;
    _intervalPassed = false;
    if (_templates.empty()) {
        _running = false;
        throw Platform::InvalidOperation("The fish generator " + GetGameObject().Name() + " has no fish templates");
    }
    auto& random = Platform::Random::Shared();
    const auto& pick = _templates[static_cast<std::size_t>(random.Range(0, static_cast<int>(_templates.size())))];
    // Half the size to each side of the centre: a size of 10 gives offsets from -5 to 5.
    const float u = random.Range(-_size.x / 2, _size.x / 2);
    const float w = random.Range(-_size.y / 2, _size.y / 2);
    Platform::GameObject& fish = pick.Instantiate(&GetGameObject());
    // The offset is added to the world position, so turning the generator does not turn the area.
    fish.GetTransform().SetPosition(GetTransform().Position() + Platform::Vector3(u, 0.0f, w));
    fish.GetTransform().SetRotation(Platform::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    ++_currentFishCount;
    auto* flow = fish.GetComponent<FishFlow>();
    if (!flow) {
        throw Platform::InvalidOperation("The fish template " + pick.Name() + " of " + GetGameObject().Name() +
                                         " has no FishFlow at its root");
    }
    // The handler holds a handle, not a raw pointer, so a catch after the generator is gone does
    // nothing.
    Platform::Handle<FishGenerator> self(this);
    fish.AddDisposable(flow->OnFishCatch().Subscribe([self] {
        if (auto* generator = self.Get()) generator->FishCatch();
    }));
}

} // namespace Brackwell::Dockmere::Fishing
