// The start-up scene's installer: binds the project start-up, given the
// scene's event system object, and its progress presenter, given the view.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInstaller.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/startup/StartupProgressView.hpp"

namespace Brackwell::Dockmere::Startup {

class ProjectStartupInstaller : public Platform::ComponentBase<ProjectStartupInstaller>, public Platform::IInstaller {
public:
    template <class V>
    void Fields(V& v);

    // ProjectStartup and StartupProgressPresenter, single, each as itself,
    // initialisable and disposable.
    void InstallBindings(Platform::Container& container) override;

private:
    Platform::Handle<Platform::GameObject> _eventSystem;
    Platform::Handle<StartupProgressView> _startupProgressView;
};

} // namespace Brackwell::Dockmere::Startup
