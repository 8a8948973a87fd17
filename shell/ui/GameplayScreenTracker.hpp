// Reports the player's use of the heads-up display: settings clicks (also
// those that open nothing), popup shows and hides, and each toggle press with
// its new state.
#pragma once

#include <memory>

#include "foundation/analytics/IAnalyticsService.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "shell/ui/GameplayScreen.hpp"

namespace Brackwell::Dockmere::Ui {

class GameplayScreenTracker : public Platform::IDisposable {
public:
    DOCKMERE_INJECT(GameplayScreenTracker, Platform::Handle<GameplayScreen>, std::shared_ptr<Utils::Analytics::IAnalyticsService>)
    GameplayScreenTracker(Platform::Handle<GameplayScreen> screen,
                          std::shared_ptr<Utils::Analytics::IAnalyticsService> analyticsService);
    ~GameplayScreenTracker() override;

    void Run();
    void Dispose() override;

private:
    void Report(const char* key, const char* placement = nullptr);

    Platform::Handle<GameplayScreen> _screen;
    std::shared_ptr<Utils::Analytics::IAnalyticsService> _analyticsService;
    Platform::CompositeDisposable _disposable;
};

} // namespace Brackwell::Dockmere::Ui
