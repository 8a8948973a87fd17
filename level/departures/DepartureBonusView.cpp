/*
 * Plays an offer as a chain of animation steps guarded by _state. The public show, dissolve and
 * open calls check the state, then hand over to static coroutines that hold the view by Handle,
 * since it may be destroyed during a wait. Both endings, dissolve and open, close the panel first
 * and finish at Hidden, which lets the next show begin. The timer pulse, the fill and the amount
 * run beside this chain without looking at _state, so the caller has to start and stop them.
 */
#include "level/departures/DepartureBonusView.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Exceptions.hpp"
#include "platform/core/Transform.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/tasks/ObservableAwait.hpp"
#include "platform/text/CompositeFormat.hpp"
#include "platform/tween/Tweens.hpp"
#include "shell/utils/ComponentReactiveExtension.hpp"

namespace Brackwell::Dockmere::Level::Departures {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, DepartureBonusView, "DepartureBonusView");

namespace {

constexpr const char* StateName(DepartureBonusView::State state) {
    switch (state) {
    case DepartureBonusView::State::Hidden: return "Hidden";
    case DepartureBonusView::State::Showing: return "Showing";
    case DepartureBonusView::State::Showed: return "Showed";
    case DepartureBonusView::State::Hiding: return "Hiding";
    }
    // Reached only for a value outside the four enumerators, such as one made by a cast, so the
    // error text still has something to print.
    return "?";
}

} // namespace

// Members are listed by hand, so a new content field must be added here or copies get its default.
// _state, _amountText and _timerBounce are not in the list and start at their defaults; a shared
// _timerBounce would let StopTimerBounce on one view kill the other's pulse.
DepartureBonusView::DepartureBonusView(const DepartureBonusView& other)
    : ComponentBase(other),
      Ui::IRewardedVideoLoadingView(other),
      _animations(other._animations),
      _hideRoot(other._hideRoot),
      _canvasShowHideRoot(other._canvasShowHideRoot),
      _timerFillImage(other._timerFillImage),
      _timerBounceRoot(other._timerBounceRoot),
      _timerBouncePunchDuration(other._timerBouncePunchDuration),
      _timerBouncePunchAmount(other._timerBouncePunchAmount),
      _amountLabel(other._amountLabel),
      _amountLabelFormat(other._amountLabelFormat),
      _rewardedVideoButton(other._rewardedVideoButton),
      _clickCollider(other._clickCollider),
      _itemTransforms(other._itemTransforms) {}

// The references read with plain Field are looked up and null-checked at each use, so a crate
// without a timer, label or button still shows and opens. The rules here bound the punch values
// only from below; the upper limit on the duration is in CheckFields.
template <class V>
void DepartureBonusView::Fields(V& v) {
    v.Required("Animations", _animations)
        .Required("HideRoot", _hideRoot)
        .Required("CanvasShowHideRoot", _canvasShowHideRoot)
        .Field("TimerFillImage", _timerFillImage)
        .Field("TimerBounceRoot", _timerBounceRoot)
        .Field("TimerBouncePunchDuration", _timerBouncePunchDuration, FieldRule::AtLeast(0.0))
        .Field("TimerBouncePunchAmount", _timerBouncePunchAmount, FieldRule::AtLeast(0.0))
        .Field("AmountLabel", _amountLabel)
        .Field("AmountLabelFormat", _amountLabelFormat)
        .Field("RewardedVideoButton", _rewardedVideoButton)
        .Field("ClickCollider", _clickCollider)
        .Required("ItemTransforms", _itemTransforms);
}

void DepartureBonusView::CheckFields(FieldReader& reader) const {
    // Two items give a divisor of 1, while a single item would give 0.
    if (_itemTransforms.size() < static_cast<std::size_t>(MinItemCount)) {
        reader.Fail(reader.FieldPath("ItemTransforms"),
                    "the crate holds " + std::to_string(_itemTransforms.size()) +
                        " item(s); it needs at least 2, since its payment is shared out over the items less one");
    }
    // A punch of 1.2 s would leave no pause in PlayTimerBounce and make each loop 1.2 s long, so
    // the pulse would drift away from the seconds.
    if (_timerBouncePunchDuration > 1.0f) {
        reader.Fail(reader.FieldPath("TimerBouncePunchDuration"), "must be at most 1 s: the timer pulses once a second");
    }
    // A trial run with 0 brings out a bad format here instead of at the first SetAmount during an
    // offer.
    try {
        (void)CompositeFormat::Format(_amountLabelFormat, 0);
    } catch (const FormatError& e) {
        reader.Fail(reader.FieldPath("AmountLabelFormat"), "'" + _amountLabelFormat + "' cannot show an amount: " + e.what());
    }
}

DOCKMERE_FIELDS(DepartureBonusView);

void DepartureBonusView::Require(State state, const char* what) const {
    if (_state == state) return;
    throw InvalidOperation(std::string("DepartureBonusView '") + GetGameObject().Name() + "': cannot " + what +
                           " while " + StateName(_state));
}

// The crate's clips carry the whole sequence, so a lost reference throws here, unlike the optional
// timer and label parts, which are skipped.
DepartureBonusAnimations& DepartureBonusView::Animations() const {
    DepartureBonusAnimations* animations = _animations.Get();
    if (!animations) throw ObjectDisposed("DepartureBonusView.Animations");
    return *animations;
}

Ui::ShowHideRoot& DepartureBonusView::CanvasRoot() const {
    Ui::ShowHideRoot* root = _canvasShowHideRoot.Get();
    if (!root) throw ObjectDisposed("DepartureBonusView.CanvasShowHideRoot");
    return *root;
}

void DepartureBonusView::SetCrateActive(bool active) {
    if (GameObject* crate = _hideRoot.Get()) crate->SetActive(active);
}

// Resets from any state without calling Require, so it also frees a view whose show, dissolve or
// open broke off halfway. It leaves a running timer pulse alone.
void DepartureBonusView::Init() {
    SetCrateActive(false);
    if (Ui::ShowHideRoot* root = _canvasShowHideRoot.Get()) root->SetShowing(false, false);
    _state = State::Hidden;
}

// This is no coroutine itself, so a wrong state throws straight from the call and not out of the
// awaited task.
Task<> DepartureBonusView::ShowAsync(CancellationToken ct) {
    Require(State::Hidden, "show");
    return ShowRoutine(Handle<DepartureBonusView>(*this), std::move(ct));
}

Task<> DepartureBonusView::ShowRoutine(Handle<DepartureBonusView> self, CancellationToken ct) {
    DepartureBonusView* view = self.Get();
    view->_state = State::Showing;
    // Every item is back in the crate for a new offer.
    for (const auto& item : view->_itemTransforms)
        if (GameObject* object = item.Get()) object->SetActive(true);
    view->SetCrateActive(true);
    auto shown = view->Animations().WaitShowAsync(ct);
    co_await shown;
    // The view may have gone during the wait, so the handle is resolved again before the pointer
    // is used.
    view = self.Get();
    if (!view) throw ObjectDisposed("DepartureBonusView");
    auto grown = view->CanvasRoot().SetShowingAsync(true, ct);
    co_await grown;
    // Showed is set only once both the crate and the panel are up, so an open or dissolve that
    // comes earlier is refused. If a wait throws, this line is not reached and the state stays
    // Showing.
    if ((view = self.Get())) view->_state = State::Showed;
}

Task<> DepartureBonusView::DissolveAsync(CancellationToken ct) {
    Require(State::Showed, "dissolve");
    return DissolveRoutine(Handle<DepartureBonusView>(*this), std::move(ct));
}

Task<> DepartureBonusView::DissolveRoutine(Handle<DepartureBonusView> self, CancellationToken ct) {
    DepartureBonusView* view = self.Get();
    // Leaving Showed before the first wait makes a second dissolve, or an open, throw while this
    // one is running.
    view->_state = State::Hiding;
    auto shrunk = view->CanvasRoot().SetShowingAsync(false, ct);
    co_await shrunk;
    view = self.Get();
    if (!view) throw ObjectDisposed("DepartureBonusView");
    auto dissolved = view->Animations().DissolveAsync(ct);
    co_await dissolved;
    if ((view = self.Get())) {
        // The crate has to stay active until the clip has ended, or the dissolve would not be
        // seen.
        view->SetCrateActive(false);
        view->_state = State::Hidden;
    }
}

Task<> DepartureBonusView::OpenAsync(CancellationToken ct) {
    Require(State::Showed, "open");
    return OpenRoutine(Handle<DepartureBonusView>(*this), std::move(ct));
}

Task<> DepartureBonusView::OpenRoutine(Handle<DepartureBonusView> self, CancellationToken ct) {
    DepartureBonusView* view = self.Get();
    view->_state = State::Hiding;
    auto shrunk = view->CanvasRoot().SetShowingAsync(false, ct);
    co_await shrunk;
    view = self.Get();
    if (!view) throw ObjectDisposed("DepartureBonusView");
    DepartureBonusAnimations& animations = view->Animations();
    // Each item leaves the crate as the clip dissolves it. Whoever listened
    // to the items before the open began hears each index first, while the
    // item still stands where it flies from.
    Disposable vanishing = animations.OnItemHiddenAsObservable().Subscribe([self](const int& index) {
        // Holds the handle and not a raw pointer, as a signal may come after the view is gone. An
        // index without an item is ignored: with 5 items only 0 to 4 hide something.
        DepartureBonusView* v = self.Get();
        if (!v || index < 0 || index >= v->ItemCount()) return;
        if (GameObject* item = v->_itemTransforms[static_cast<std::size_t>(index)].Get()) item->SetActive(false);
    });
    // Subscribed before RunOpen so that no early signal is missed. Index 0 ends the wait whatever
    // came before it, so the clip must report it last; with 4 items the order 3, 2, 1, 0 hides
    // them all.
    auto lastItem = FirstAsync(animations.OnItemHiddenAsObservable().Where([](const int& index) { return index == 0; }), ct);
    animations.RunOpen();
    co_await lastItem;
    // Ends this run's hiding handler, so handlers don't pile up on the animations from one open to
    // the next.
    vanishing.Dispose();
    if ((view = self.Get())) {
        view->SetCrateActive(false);
        view->_state = State::Hidden;
    }
}

// With no animations the stream is empty instead of an error, so a listener can subscribe without
// a check.
Observable<int> DepartureBonusView::OnItemHiddenAsObservable() const {
    const DepartureBonusAnimations* animations = _animations.Get();
    return animations ? animations->OnItemHiddenAsObservable() : Empty<int>();
}

// Looks at the stored sequence and also at the transform itself, so a tween on it from elsewhere
// counts as a pulse too.
bool DepartureBonusView::IsTimerBouncing() const {
    const GameObject* root = _timerBounceRoot.Get();
    return (_timerBounce && !_timerBounce->IsKilled()) || (root && Tweens::IsTweening(&root->GetTransform()));
}

void DepartureBonusView::PlayTimerBounce() {
    GameObject* root = _timerBounceRoot.Get();
    if (!root) return;
    if (IsTimerBouncing()) {
        throw InvalidOperation("DepartureBonusView '" + GetGameObject().Name() + "': the timer is already pulsing");
    }
    // One pulse a second: the punch, then a pause for the rest of the second.
    auto punch = Tweens::PunchScale(root->GetTransform(), Vector3(_timerBouncePunchAmount), _timerBouncePunchDuration);
    punch->SetEase(Ease::InBack);
    auto sequence = Tweens::MakeSequence();
    sequence->Append(punch);
    // Punch and pause add up to one second: 0.3 s of punch is followed by 0.7 s of rest. The loop
    // count of -1 repeats this until the sequence is killed.
    sequence->AppendInterval(std::max(1.0f - _timerBouncePunchDuration, 0.0f));
    sequence->SetLoops(-1).SetLink(*root);
    _timerBounce = std::move(sequence);
}

void DepartureBonusView::StopTimerBounce() {
    if (_timerBounce) _timerBounce->Kill();
    _timerBounce.reset();
    if (GameObject* root = _timerBounceRoot.Get()) {
        // Killing can catch the punch halfway, so the scale is put back to 1; otherwise the next
        // pulse would start from a distorted size. Calling this with no pulse running is harmless.
        Tweens::Kill(&root->GetTransform());
        root->GetTransform().SetLocalScale(Vector3(1.0f));
    }
}

void DepartureBonusView::SetTimerFillAmount(float amount) {
    if (Image* fill = _timerFillImage.Get()) fill->SetFillAmount(amount);
}

// The text is kept even when there is no label, so AmountText still answers. With the default
// format, 25 becomes "+25".
void DepartureBonusView::SetAmount(int amount) {
    _amountText = CompositeFormat::Format(_amountLabelFormat, amount);
    if (Text* label = _amountLabel.Get()) label->SetText(_amountText);
}

// Reads the item's pose as it is now, so a payment has to ask while the item still stands in its
// place in the crate.
DepartureBonusViewItemPlace DepartureBonusView::GetItemPlace(int itemIndex) const {
    if (itemIndex < 0 || itemIndex >= ItemCount()) {
        throw ArgumentOutOfRange("itemIndex", std::to_string(itemIndex),
                                 "the crate holds " + std::to_string(ItemCount()) + " items");
    }
    const GameObject* item = _itemTransforms[static_cast<std::size_t>(itemIndex)].Get();
    if (!item) throw ObjectDisposed("DepartureBonusView.ItemTransforms[" + std::to_string(itemIndex) + "]");
    return DepartureBonusViewItemPlace{item->GetTransform().Position(), item->GetTransform().Rotation()};
}

// Each source is tagged with where the tap came from before the two are merged. A missing button
// or collider adds an empty stream, so the other one works alone.
Observable<DepartureBonusClickSource> DepartureBonusView::OnClickAsObservable() const {
    Observable<DepartureBonusClickSource> button = Empty<DepartureBonusClickSource>();
    if (const Ui::RewardedVideoButton* videoButton = _rewardedVideoButton.Get()) {
        button = videoButton->OnClickAsObservable().Select([](const Unit&) { return DepartureBonusClickSource::Button; });
    }
    Observable<DepartureBonusClickSource> crate = Empty<DepartureBonusClickSource>();
    if (Collider* collider = _clickCollider.Get()) {
        crate = Utils::ComponentReactiveExtension::OnPointerClickAsObservable(Handle<Component>(*collider))
                    .Select([](const PointerEventData&) { return DepartureBonusClickSource::Collider; });
    }
    return Merge(button, crate);
}

void DepartureBonusView::SetRewardedVideoLoading(bool isLoading) {
    if (Ui::RewardedVideoButton* button = _rewardedVideoButton.Get()) button->SetRewardedVideoLoading(isLoading);
}

} // namespace Brackwell::Dockmere::Level::Departures
