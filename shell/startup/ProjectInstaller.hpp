// The project container's own installer (named in content/project.json): the
// message broker and the app-wide services that the start-up scene brings up
// and the gameplay scene goes on using. The engine, the clocks and the
// preferences store come from the project context.
#pragma once

#include "platform/di/IInstaller.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Startup {

class ProjectInstaller : public Platform::IInstaller {
public:
    static constexpr const char* AppStateProviderObjectName = "AppStateProviderBehaviour";
    static constexpr double SessionBumpAppPauseMinutes = 5.0;

    void ReadFields(Platform::FieldReader& reader);
    void InstallBindings(Platform::Container& container) override;
};

} // namespace Brackwell::Dockmere::Startup
