// Scene installer binding the scene's VfxService (content fields "Playlist"
// and "Pool"), disposed with the scene's scope.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInstaller.hpp"
#include "shell/effects/VfxPlaylist.hpp"
#include "shell/effects/VfxPool.hpp"

namespace Brackwell::Brinewisp::Vfx {

class VfxInstaller : public Platform::ComponentBase<VfxInstaller>, public Platform::IInstaller {
public:
    template <class V>
    void Fields(V& v);

    void InstallBindings(Platform::Container& container) override;

private:
    Platform::Handle<VfxPlaylist> _playlist;
    Platform::Handle<VfxPool> _pool;
};

} // namespace Brackwell::Brinewisp::Vfx
