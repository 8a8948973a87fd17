// The ad network of this build, which has no real one. In Demo mode every
// show is revealed on the next frame and, after a real-time delay (1 s unless
// set), dismissed as Watched, or as Canceled at once when the viewer skips it;
// then the show ends. In None mode no video is ever ready, and a show asked
// for anyway fails its reveal on the next frame. Shows still running when the
// network is destroyed stop without further callbacks.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/CancellationToken.hpp"
#include "platform/services/IAdNetwork.hpp"
#include "platform/tasks/Task.hpp"

namespace Brackwell::Platform {

class StandInAdNetwork : public IAdNetwork {
public:
    enum class Mode { Demo, None };

    static constexpr double DefaultDismissDelaySeconds = 1.0;

    explicit StandInAdNetwork(Mode mode = Mode::Demo);
    ~StandInAdNetwork() override;
    StandInAdNetwork(const StandInAdNetwork&) = delete;
    StandInAdNetwork& operator=(const StandInAdNetwork&) = delete;

    bool IsReady() const override { return _mode == Mode::Demo; }
    // Needs a current engine, whose task scheduler runs its waits (InvalidOperation otherwise).
    void Show(std::string placement, std::shared_ptr<IAdNetworkListener> listener) override;
    int ShowingCount() const override { return static_cast<int>(_shows.size()); }
    std::string_view NetworkName() const override { return "StandIn"; }

    Mode GetMode() const { return _mode; }
    // For shows revealed from now on; throws ArgumentOutOfRange for a negative or non-finite delay.
    void SetDismissDelay(double seconds);
    double DismissDelay() const { return _dismissDelaySeconds; }
    // Dismisses every revealed show as Canceled now. False when none was revealed.
    bool Skip();

private:
    struct ShowState;

    static Task<> RunShow(StandInAdNetwork* self, std::shared_ptr<ShowState> show, CancellationToken lifetime);
    void Finish(const std::shared_ptr<ShowState>& show);

    Mode _mode;
    double _dismissDelaySeconds = DefaultDismissDelaySeconds;
    CancellationTokenSource _lifetime;
    std::vector<std::shared_ptr<ShowState>> _shows;
};

} // namespace Brackwell::Platform
