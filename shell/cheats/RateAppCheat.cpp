#include "shell/cheats/RateAppCheat.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/tasks/ObservableAwait.hpp"

namespace Brackwell::Dockmere::Cheats {

RateAppCheat::RateAppCheat(std::shared_ptr<RateApp::IRateAppService> rateAppService,
                           std::shared_ptr<Platform::DebugOptions> panel)
    : _rateAppService(std::move(rateAppService)), _panel(std::move(panel)) {}

Platform::Task<> RateAppCheat::RunAsync() {
    if (_disposed) throw Platform::ObjectDisposed("RateAppCheat");
    if (_panel->Register(_options->Container())) _registered = true;
    // The loop holds what it uses, so it never touches a destroyed cheat:
    // Dispose cancels it before the members go.
    return Loop(_rateAppService, _options, _lifetime.Token());
}

Platform::Task<> RateAppCheat::Loop(std::shared_ptr<RateApp::IRateAppService> service,
                                    std::shared_ptr<RateAppCheatOptions> options, Platform::CancellationToken ct) {
    while (true) {
        ct.ThrowIfCancellationRequested();
        // Subscribed only while waiting, so a press during a review is not kept.
        co_await Platform::FirstAsync(options->RateRequests(), ct);
        co_await service->RateAsync(ct);
    }
}

void RateAppCheat::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (_registered) {
        _registered = false;
        _panel->Remove(_options->Container());
    }
    _lifetime.Cancel();
}

} // namespace Brackwell::Dockmere::Cheats
