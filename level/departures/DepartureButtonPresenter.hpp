// Drives the launch pad: while the pad is shown, a character standing on it
// fills it at the configured rate (fill units per second); an empty pad
// drains back to 0 in 0.3 s, and stepping back on resumes from where the fill
// stands. OnClickAsObservable signals every frame while the pad is full.
#pragma once

#include <memory>

#include "foundation/sounds/SoundService.hpp"
#include "level/departures/DepartureButton.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/ReactiveProperty.hpp"
#include "platform/rx/Unit.hpp"
#include "platform/tween/Tweener.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class DepartureButtonPresenter : public Platform::IDisposable {
public:
    static constexpr float DrainDuration = 0.3f;

    // soundService may be null (the appear sound is then skipped with a warning).
    DepartureButtonPresenter(Platform::Handle<DepartureButton> button, float fillDuration,
                             std::shared_ptr<Utils::Sounds::SoundService> soundService);
    ~DepartureButtonPresenter() override;

    void Run();
    void SetShowing(bool isShowing, bool animated);
    bool IsShowing() const { return _isShowing; }
    // The launch pad it drives (null once it is gone).
    DepartureButton* Button() const { return _button.Get(); }
    Platform::Observable<Platform::Unit> OnClickAsObservable() const;
    Platform::ReadOnlyReactiveProperty<float> FillAmountProp() const { return _fillAmountProp.AsReadOnly(); }
    void Dispose() override;

    // One frame's fill or drain; public for the presenter's own tests.
    void Step(float deltaTime);

private:
    void KillDrain();

    Platform::ReactiveProperty<float> _fillAmountProp{0.0f};
    Platform::Handle<DepartureButton> _button;
    float _fillDuration;
    std::shared_ptr<Utils::Sounds::SoundService> _soundService;
    bool _isShowing = false;
    bool _disposed = false;
    std::shared_ptr<Platform::Tweener> _drain;
    Platform::CompositeDisposable _disposables;
};

} // namespace Brackwell::Dockmere::Level::Departures
