/*
 * Draws the on-screen joystick for the touch input. Awake hides the root and records the images'
 * colours and the stick's travel. Each update then asks the input for its press point: while there
 * is one, Show places the root there and moves the stick, and on the first update without one a
 * fade starts that hides the root when it completes. The _shouldHide flag marks that change, so a
 * release starts one fade only.
 */
#include "shell/input/TouchMotionJoystick.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/tween/Tweens.hpp"

namespace Brackwell::Dockmere::Input {

using namespace Brackwell::Platform;

namespace {

void CheckFadeDuration(float seconds) {
    // Zero is allowed; the negated test also refuses NaN, which fails each comparison.
    if (!(std::isfinite(seconds) && seconds >= 0)) {
        throw ArgumentOutOfRange("FadeDuration", std::to_string(seconds),
                                 "The joystick fade duration must be 0 or more seconds");
    }
}

// The shorter side is used so that the radius fits inside a rect that is not square.
float HalfShortSide(const RectTransform& rect) {
    Vector2 size = rect.RectSize();
    return std::min(size.x, size.y) / 2;
}

} // namespace

DOCKMERE_REGISTER(Component, TouchMotionJoystick, "TouchMotionJoystick");

template <class V>
void TouchMotionJoystick::Fields(V& v) {
    v.Required("Root", _root)
        .Required("Background", _background)
        .Required("Stick", _stick)
        .Field("FadeDuration", _fadeDuration, FieldRule::AtLeast(0));
}

DOCKMERE_FIELDS(TouchMotionJoystick);

void TouchMotionJoystick::Validate() const {
    const std::pair<const Handle<RectTransform>*, const char*> rects[] = {
        {&_root, "Root"}, {&_background, "Background"}, {&_stick, "Stick"}};
    for (auto [rect, name] : rects) {
        if (!rect->IsSet()) throw ArgumentNull(std::string(name) + ": the joystick needs this rect");
    }
    // The image is looked for only on a live rect; a reference that is set but whose object has
    // gone passes this check.
    if (_background.IsAlive() && !_background->GetGameObject().GetComponent<Image>()) {
        throw ArgumentNull("Background: the joystick background needs an image");
    }
    if (_stick.IsAlive() && !_stick->GetGameObject().GetComponent<Image>()) {
        throw ArgumentNull("Stick: the joystick stick needs an image");
    }
    if (_root.IsAlive()) {
        // The walk starts at the joystick's own object and climbs through its parents, so both
        // forbidden cases are caught by one comparison.
        for (const GameObject* o = &GetGameObject(); o; o = o->Parent()) {
            if (o == &_root->GetGameObject()) {
                throw InvalidOperation("Root: the joystick root must not be the joystick's own object or an "
                                       "ancestor of it, or hiding the root would stop the joystick");
            }
        }
    }
    CheckFadeDuration(_fadeDuration);
}

void TouchMotionJoystick::Awake() {
    // An input that is already set wins over the search through the parents.
    if (!_input.IsSet()) {
        if (auto* input = GetGameObject().GetComponentInParent<TouchMotionInput>()) _input = Handle<TouchMotionInput>(input);
    }
    if (RectTransform* root = _root.Get()) root->GetGameObject().SetActive(false);
    // Starting as hidden keeps Update from fading a joystick that has not been shown yet.
    _shouldHide = true;
    if (RectTransform* background = _background.Get()) {
        _backgroundImage = Handle<Image>(background->GetGameObject().GetComponent<Image>());
        // The colour is recorded before a fade can lower its alpha, because Show restores the
        // image from it.
        if (_backgroundImage) _backgroundColor = _backgroundImage->GetColor();
    }
    if (RectTransform* stick = _stick.Get()) {
        _stickImage = Handle<Image>(stick->GetGameObject().GetComponent<Image>());
        if (_stickImage) _stickColor = _stickImage->GetColor();
    }
    // Full input brings the stick's edge to the background's edge: a 200 by 240 background and an
    // 80 by 80 stick give 100 - 40 = 60 units of travel.
    if (_background && _stick) _multiplier = HalfShortSide(*_background.Get()) - HalfShortSide(*_stick.Get());
}

void TouchMotionJoystick::Update() {
    Vector2 localPoint;
    // A missing input counts as a release, so a joystick that is showing fades out.
    if (_input && _input->TryGetPointerDownLocalPoint(localPoint)) {
        Show(localPoint);
    } else if (!_shouldHide) {
        _shouldHide = true;
        StartFade();
    }
}

void TouchMotionJoystick::Show(const Vector2& localPoint) {
    // The old fade has to go before the colours are restored, or it would keep lowering the alpha
    // and hide the root on completion during the new press.
    KillFade();
    _shouldHide = false;
    if (Image* image = _backgroundImage.Get()) image->SetColor(_backgroundColor);
    if (Image* image = _stickImage.Get()) image->SetColor(_stickColor);
    if (RectTransform* root = _root.Get()) {
        root->SetAnchoredPosition(localPoint);
        root->GetGameObject().SetActive(true);
    }
    if (RectTransform* stick = _stick.Get()) {
        // The stick is centred first, so a press without any drag shows it in the middle.
        stick->SetAnchoredPosition({0.0f, 0.0f});
        Vector2 input = _input->InputValue();
        if (input != Vector2{0.0f, 0.0f}) stick->SetAnchoredPosition(_multiplier * input);
    }
}

void TouchMotionJoystick::StartFade() {
    KillFade();
    auto fade = Tweens::MakeSequence();
    // The tween callbacks hold image handles and check them at each step, so an image destroyed
    // during the fade is skipped. The joystick itself is used only while the tweens are built, to
    // read the duration.
    auto fadeOut = [this](const Handle<Image>& image) {
        return Tweens::Alpha([image] { return image ? image->Alpha() : 0.0f; },
                             [image](float alpha) { if (Image* i = image.Get()) i->SetAlpha(alpha); }, 0.0f,
                             _fadeDuration);
    };
    fade->Append(fadeOut(_backgroundImage));
    // Joined, not appended, so that the stick fades together with the background and not after it.
    fade->Join(fadeOut(_stickImage));
    // A copied handle lets the completion callback find the root without going through the
    // joystick.
    Handle<RectTransform> root = _root;
    fade->SetId(static_cast<const void*>(this))
        .SetLink(GetGameObject())
        .OnComplete([root] {
            if (RectTransform* r = root.Get()) r->GetGameObject().SetActive(false);
        });
    _fade = std::move(fade);
}

void TouchMotionJoystick::KillFade() {
    // Through the tween itself rather than the runner, so teardown after the
    // loop has gone needs no running loop.
    if (_fade) {
        _fade->Kill();
        _fade.reset();
    }
}

// Ends a running fade, so its completion does not hide the root after the joystick is destroyed.
void TouchMotionJoystick::OnDestroy() { KillFade(); }

} // namespace Brackwell::Dockmere::Input
