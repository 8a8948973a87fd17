/*
 * Turns requests for a haptic tick into device calls, dropping those made while the switch is off
 * or too soon after the last tick. Init has to come before Run: Run saves the switch's current
 * value straight away, so run first it would overwrite a stored "off" with the default "on".
 */
#include "shell/input/VibrationService.hpp"

#include <cmath>
#include <string>

#include "platform/core/Exceptions.hpp"
#include "platform/core/Time.hpp"

namespace Brackwell::Dockmere::Input {

using namespace Brackwell::Platform;

namespace {
// A gap equal to the cooldown counts as elapsed even after clock rounding.
constexpr double CooldownTolerance = 1e-6;
} // namespace

VibrationService::VibrationService(VibrationServiceParams params, std::shared_ptr<Utils::Prefs::IPrefsService> prefs,
                                   std::shared_ptr<HapticsDevice> haptics, RealTimeClock realTimeSinceStart)
    : _params(params), _prefs(std::move(prefs)), _haptics(std::move(haptics)), _realTime(std::move(realTimeSinceStart)) {
    if (!_realTime) throw ArgumentNull("realTimeSinceStart: the vibration service needs a real-time clock");
    // The finite test also stops NaN, which would make the gap comparison in VibrateLightImpact
    // false and so never hold a tick back.
    if (!(std::isfinite(_params.Cooldown) && _params.Cooldown >= 0)) {
        throw ArgumentOutOfRange("Cooldown", std::to_string(_params.Cooldown),
                                 "The vibration cooldown must be 0 or more seconds");
    }
}

std::shared_ptr<VibrationService> VibrationService::Create(Resolver& resolver) {
    auto params = resolver.Get<VibrationServiceParams>();
    auto prefs = resolver.Get<std::shared_ptr<Utils::Prefs::IPrefsService>>();
    auto haptics = resolver.Get<std::shared_ptr<HapticsDevice>>();
    // The engine's clock; the engine outlives the container that holds this service.
    RealTimeClock clock = [time = resolver.Get<std::shared_ptr<Time>>()] { return time->RealTimeSinceStart(); };
    return std::make_shared<VibrationService>(params, std::move(prefs), std::move(haptics), std::move(clock));
}

void VibrationService::Init() {
    if (_prefs->HasKey(PrefsKey)) _isEnabled.SetValue(_prefs->GetBool(PrefsKey, true));
}

void VibrationService::Run() {
    if (_running) return;
    _running = true;
    _subscriptions.Add(_isEnabled.Subscribe([this](const bool& enabled) { _prefs->SetBool(PrefsKey, enabled); }));
}

void VibrationService::VibrateLightImpact() {
    if (!_isEnabled.Value()) return;
    double now = _realTime();
    // A dropped request leaves _lastTickTime alone, so a steady stream still ticks. With a
    // cooldown of 0.1, a tick at 5.0 and a request at 5.1, the gap may compute to just under 0.1
    // but stays above 0.099999, so it ticks.
    if (now - _lastTickTime < static_cast<double>(_params.Cooldown) - CooldownTolerance) return;
    _lastTickTime = now;
    _haptics->LightImpact();
}

// Ends the saving of the switch; _running stays true, so a later Run does not subscribe again.
void VibrationService::Dispose() { _subscriptions.Dispose(); }

} // namespace Brackwell::Dockmere::Input
