/*
 * Turns standing on the pad into a fill value and the full pad into a click signal. Run connects
 * _fillAmountProp to the button image and calls Step each frame while the pad is shown; Step
 * raises the value directly or starts a tween that lowers it. Everything else, the image and the
 * click stream included, follows from that one property.
 */
#include "level/departures/DepartureButtonPresenter.hpp"

#include <algorithm>

#include "level/departures/DepartureSounds.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/tween/Tweens.hpp"

namespace Brackwell::Dockmere::Level::Departures {

using namespace Brackwell::Platform;

DepartureButtonPresenter::DepartureButtonPresenter(Handle<DepartureButton> button, float fillDuration,
                                                   std::shared_ptr<Utils::Sounds::SoundService> soundService)
    : _button(std::move(button)), _fillDuration(fillDuration), _soundService(std::move(soundService)) {
    if (!_button) throw ArgumentNull("button");
}

DepartureButtonPresenter::~DepartureButtonPresenter() { Dispose(); }

void DepartureButtonPresenter::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // The drain's callbacks capture this, so the tween must not outlive the presenter.
    KillDrain();
    _disposables.Dispose();
}

void DepartureButtonPresenter::KillDrain() {
    if (_drain && _drain->IsActive()) _drain->Kill();
    _drain.reset();
}

void DepartureButtonPresenter::Run() {
    if (_disposed) throw ObjectDisposed("DepartureButtonPresenter");
    _fillAmountProp
        .Subscribe([this](const float& fill) {
            if (auto* button = _button.Get()) button->SetFillAmount(fill);
        })
        .AddTo(_disposables);
    EveryUpdate()
        .Subscribe([this](const std::int64_t&) {
            auto* button = _button.Get();
            if (_isShowing && button) Step(button->GetEngine().GetTime().DeltaTime());
        })
        .AddTo(_disposables);
}

void DepartureButtonPresenter::Step(float deltaTime) {
    const auto* button = _button.Get();
    if (!button) return;
    const float fill = _fillAmountProp.Value();
    if (button->HasTriggeringCharacter()) {
        // The drain is killed first, or it would pull against the filling. _fillDuration works as
        // a rate: at 0.5, a frame of 0.02 s adds 0.01, so an empty pad is full after 2 s.
        if (fill < 1.0f) {
            KillDrain();
            _fillAmountProp.SetValue(std::min(fill + _fillDuration * deltaTime, 1.0f));
        }
        return;
    }
    // An active drain is left to finish, since restarting it each frame would stretch it out. It
    // takes the same time from any height, so a fuller pad falls faster.
    if (fill > 0.0f && !(_drain && _drain->IsActive())) {
        _drain = Tweens::To([this] { return _fillAmountProp.Value(); }, [this](float v) { _fillAmountProp.SetValue(v); },
                            0.0f, DrainDuration);
        _drain->SetId(TweenId{static_cast<const void*>(&_fillAmountProp)});
    }
}

void DepartureButtonPresenter::SetShowing(bool isShowing, bool animated) {
    // Repeated calls do not replay the sound. _isShowing starts false, so a first call with false
    // returns before it reaches the button.
    if (_isShowing == isShowing) return;
    _isShowing = isShowing;
    if (auto* button = _button.Get()) button->SetShowing(isShowing, animated);
    if (isShowing) {
        const auto& id = _soundService ? _soundService->Playlist().LaunchButtonAppear : nullptr;
        DepartureSounds::TryPlay(_soundService.get(), id.get(), "the launch button's appearance");
    } else {
        // Killed before the reset, so no later tween step writes over the 0. The reset also ends
        // the click signal of a full pad.
        KillDrain();
        _fillAmountProp.SetValue(0.0f);
    }
}

// DistinctUntilChanged lets only the change between full and not full through, so Switch swaps
// streams at those moments: 0.98 to 0.99 changes nothing, reaching 1 starts the frame signal, and
// dropping below 1 silences it.
Observable<Unit> DepartureButtonPresenter::OnClickAsObservable() const {
    return _fillAmountProp.AsObservable()
        .Select([](const float& fill) { return fill >= 1.0f; })
        .DistinctUntilChanged()
        .Select([](const bool& full) { return full ? EveryUpdate().AsUnit() : Never<Unit>(); })
        .Switch();
}

} // namespace Brackwell::Dockmere::Level::Departures
