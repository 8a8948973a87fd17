#include "shell/effects/OneShotFxSpawnerExtension.hpp"

#include "platform/tasks/Waits.hpp"

namespace Brackwell::Brinewisp::Vfx::OneShotFxSpawnerExtension {

Platform::Task<> PlayAsync(OneShotFxSpawner& spawner, Platform::CancellationToken ct) {
    // Read before the first suspension: the spawner may be gone by the end.
    spawner.Play();
    const double lifetime = spawner.Lifetime();
    co_await Platform::Delay(lifetime, ct);
}

} // namespace Brackwell::Brinewisp::Vfx::OneShotFxSpawnerExtension
