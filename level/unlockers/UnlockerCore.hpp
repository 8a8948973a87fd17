// The exchangeable part of an unlocker that decides when it is open: a spend
// zone, a departure area's product condition. The unlocker drives it in the
// order Init, SetInitState, Run, then any number of ChangeState.
#pragma once

#include <memory>

#include "level/unlockers/UnlockerState.hpp"
#include "platform/core/Component.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Unit.hpp"

namespace Brackwell::Dockmere::Configs {
class ConfigsData;
}

namespace Brackwell::Dockmere::Level {

class UnlockerCore : public Platform::Component {
public:
    // Reads its config and saved progress.
    virtual void Init(const std::shared_ptr<const Configs::ConfigsData>& configsData) = 0;
    // Shows the initial state without animation.
    virtual void SetInitState(UnlockerState state) = 0;
    // Starts listening (zones, conditions).
    virtual void Run() = 0;
    virtual bool IsUnlocked() const = 0;
    // Signals the opening; a late subscriber to an open core hears it at once.
    virtual Platform::Observable<Platform::Unit> OnUnlockAsObservable() const = 0;
    virtual void ChangeState(UnlockerState state) = 0;
    // Shows or hides the spot's own interactive parts.
    virtual void SetUnlockActive(bool lockAndActive) = 0;
    // The amount reported with the unlock.
    virtual int GetAmount() const = 0;
    // Re-checks a condition that can change outside the core.
    virtual void Refresh() = 0;

    template <class V>
    void Fields(V&) {}

protected:
    UnlockerCore() = default;
    UnlockerCore(const UnlockerCore& other) = default;
};

} // namespace Brackwell::Dockmere::Level
