/*
 * Drives the bubble along two independent lines: whether it is visible, and what it displays.
 * Visibility goes through SetShowing, which keeps the flag, the root object and the animator in
 * step, while timed showings chain one-shot timers whose current subscription sits in _sequence.
 * The content setters call HideIconAndProgress first, so the label and the progress bar do not end
 * up switched on together. UpdateProgressIcon only rescales the fill and relies on SetProgressIcon
 * having switched the bar on.
 */
#include "world/customers/CustomerPopup.hpp"

#include <algorithm>

#include "platform/core/Transform.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/rx/Observables.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

DOCKMERE_REGISTER(Component, CustomerPopup, "CustomerPopup");

template <class V>
void CustomerPopup::Fields(V& v) {
    v.Required("Root", _root)
        .Field("Animator", _animator)
        .Required("Icon", _icon)
        .Required("ProgressRoot", _progressRoot)
        .Required("ProgressFill", _progressFill)
        .Field("AirplaneText", _airplaneText);
}

DOCKMERE_FIELDS(CustomerPopup);

void CustomerPopup::Construct(Platform::Resolver& resolver) { _productsData = resolver.Resolve<Products::ProductsData>(); }

void CustomerPopup::Awake() { SetShowing(false); }

void CustomerPopup::OnDisable() {
    // A pooled passenger comes back with its bubble hidden.
    KillSequence();
    SetShowing(false);
}

void CustomerPopup::OnDestroy() { KillSequence(); }

void CustomerPopup::KillSequence() { _sequence.Dispose(); }

void CustomerPopup::SetShowing(bool showing) {
    _isShown = showing;
    if (Platform::GameObject* root = _root.Get()) root->SetActive(showing);
    if (Platform::Animator* animator = _animator.Get()) animator->SetBool("IsShowing", showing);
}

void CustomerPopup::Show() {
    KillSequence();
    SetShowing(true);
}

void CustomerPopup::Hide() {
    KillSequence();
    SetShowing(false);
}

void CustomerPopup::Show(float duration) {
    KillSequence();
    RunSequenceStep(duration, 0.0f, false);
}

void CustomerPopup::Show(float duration, float cooldown) {
    KillSequence();
    RunSequenceStep(duration, cooldown, true);
}

// The callbacks hold a handle rather than this, so a tick that finds the popup gone does nothing.
// Show(2, 3) shows for 2, hides for 3, then comes back here, until KillSequence disposes the timer
// held in _sequence.
void CustomerPopup::RunSequenceStep(float duration, float cooldown, bool loop) {
    SetShowing(true);
    Platform::Handle<CustomerPopup> self(*this);
    _sequence = Platform::Timer(std::max(0.0f, duration)).Subscribe([self, duration, cooldown, loop](const std::int64_t&) {
        CustomerPopup* popup = self.Get();
        if (!popup) return;
        popup->SetShowing(false);
        if (!loop) return;
        // Takes the finished timer's place in _sequence, so a Show or Hide during the pause still
        // cancels the next round.
        popup->_sequence = Platform::Timer(std::max(0.0f, cooldown)).Subscribe([self, duration, cooldown](const std::int64_t&) {
            if (CustomerPopup* again = self.Get()) again->RunSequenceStep(duration, cooldown, true);
        });
    });
}

void CustomerPopup::HideIconAndProgress() {
    if (Platform::WorldLabel* icon = _icon.Get()) icon->GetGameObject().SetActive(false);
    if (Platform::GameObject* progress = _progressRoot.Get()) progress->SetActive(false);
}

void CustomerPopup::SetProductIcon(const Products::ProductPersistenceId& productId) {
    HideIconAndProgress();
    Platform::WorldLabel* icon = _icon.Get();
    if (!icon) return;
    // Without products data the id's own name stands in for the readable one.
    icon->SetText(_productsData ? _productsData->Get(productId).ReadableName() : productId.Name());
    icon->GetGameObject().SetActive(true);
}

void CustomerPopup::SetAirplaneIcon() {
    HideIconAndProgress();
    Platform::WorldLabel* icon = _icon.Get();
    if (!icon) return;
    icon->SetText(_airplaneText);
    icon->GetGameObject().SetActive(true);
}

void CustomerPopup::SetProgressIcon(float progress) {
    HideIconAndProgress();
    if (Platform::GameObject* root = _progressRoot.Get()) root->SetActive(true);
    UpdateProgressIcon(progress);
}

void CustomerPopup::UpdateProgressIcon(float progress) {
    Platform::GameObject* fill = _progressFill.Get();
    if (!fill) return;
    Platform::Transform& transform = fill->GetTransform();
    Platform::Vector3 scale = transform.LocalScale();
    // Only x changes, so the bar keeps its height and depth; 0.25 gives a quarter of full scale
    // and 1.3 is held at 1.
    scale.x = std::clamp(progress, 0.0f, 1.0f);
    transform.SetLocalScale(scale);
}

} // namespace Brackwell::Dockmere::Gameplay::Characters
