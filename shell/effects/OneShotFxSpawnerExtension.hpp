// Awaiting a one-shot effect's lifetime.
#pragma once

#include "platform/core/CancellationToken.hpp"
#include "platform/tasks/Task.hpp"
#include "shell/effects/OneShotFxSpawner.hpp"

namespace Brackwell::Brinewisp::Vfx::OneShotFxSpawnerExtension {

// Play, then wait the spawner's lifetime (game time). Cancelling ends the
// wait; the instance still destroys itself on time.
Platform::Task<> PlayAsync(OneShotFxSpawner& spawner, Platform::CancellationToken ct);

} // namespace Brackwell::Brinewisp::Vfx::OneShotFxSpawnerExtension
