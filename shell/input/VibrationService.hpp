// The light haptic tick of stack pushes, money landing and unlock payments:
// at most one per cooldown of real time (so it still ticks while the game is
// paused), and only while the player's vibration switch is on. The switch is
// kept in the preferences under "Vibro".
#pragma once

#include <functional>
#include <memory>

#include "foundation/prefs/IPrefsService.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/rx/ReactiveProperty.hpp"
#include "platform/services/HapticsDevice.hpp"
#include "shell/input/VibrationServiceParams.hpp"

namespace Brackwell::Dockmere::Input {

class VibrationService : public Platform::IDisposable {
public:
    static constexpr const char* PrefsKey = "Vibro";
    // Seconds of real time since the app started.
    using RealTimeClock = std::function<double()>;

    // Throws ArgumentNull for a null clock and ArgumentOutOfRange
    // for a negative or non-finite cooldown.
    VibrationService(VibrationServiceParams params, std::shared_ptr<Utils::Prefs::IPrefsService> prefs,
                     std::shared_ptr<Platform::HapticsDevice> haptics, RealTimeClock realTimeSinceStart);
    // The container's recipe: the clock is the real time of the container's Platform::Time.
    static std::shared_ptr<VibrationService> Create(Platform::Resolver& resolver);

    // Takes the stored switch, if there is one; a fresh install stays on.
    void Init();
    // From now on every value of the switch, starting with the current one,
    // is written to the preferences. A second call changes nothing.
    void Run();

    Platform::ReactiveProperty<bool>& IsEnabledProp() { return _isEnabled; }
    void VibrateLightImpact();
    void Vibrate() { VibrateLightImpact(); }
    double LastTickTime() const { return _lastTickTime; }

    void Dispose() override;

private:
    VibrationServiceParams _params;
    std::shared_ptr<Utils::Prefs::IPrefsService> _prefs;
    std::shared_ptr<Platform::HapticsDevice> _haptics;
    RealTimeClock _realTime;
    Platform::ReactiveProperty<bool> _isEnabled{true};
    double _lastTickTime = 0;
    Platform::CompositeDisposable _subscriptions;
    bool _running = false;
};

} // namespace Brackwell::Dockmere::Input
