// The project container's own installer (named in content/project.json): the
// message broker and the app-wide services that the start-up scene brings up
// and the gameplay scene goes on using: preferences, remote settings and
// configs, the review prompt, rewarded video and time scale, analytics with
// its trackers. The engine, the folders, the clocks, the preferences store and
// the platform stand-ins (ad network, analytics SDK, pointer, haptics) come
// from the project context.
#pragma once

#include <memory>

#include "platform/di/IInstaller.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/settings/ProductPersistenceId.hpp"

namespace Brackwell::Dockmere::Startup {

class ProjectInstaller : public Platform::IInstaller {
public:
    static constexpr const char* AppStateProviderObjectName = "AppStateProviderBehaviour";
    static constexpr double SessionBumpAppPauseMinutes = 5.0;
    static constexpr const char* RewardedVideosWatchCountKey = "RewardedVideosWatchCount";

    ProjectInstaller() = default;
    explicit ProjectInstaller(std::shared_ptr<const Products::ProductPersistenceId> softCurrencyPersistenceId)
        : _softCurrencyPersistenceId(std::move(softCurrencyPersistenceId)) {}

    // "SoftCurrencyPersistenceId": the currency the analytics payload reports.
    template <class V>
    void Fields(V& v);
    void InstallBindings(Platform::Container& container) override;

private:
    void InstallSettings(Platform::Container& container) const;
    void InstallReview(Platform::Container& container) const;
    void InstallAdsAndTime(Platform::Container& container) const;
    void InstallAnalytics(Platform::Container& container) const;
    void InstallAppGlobalServices(Platform::Container& container) const;
    void InstallTrackers(Platform::Container& container) const;

    std::shared_ptr<const Products::ProductPersistenceId> _softCurrencyPersistenceId;
};

} // namespace Brackwell::Dockmere::Startup
