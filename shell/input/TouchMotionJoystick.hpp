// The on-screen joystick: while the touch input holds a press it shows its
// root at the press point at full colour, with the stick pushed along the
// input; once the press ends it fades both images out over FadeDuration and
// then hides the root. It reads the touch input directly, so it follows the
// finger even while movement is blocked.
//
// The fade is a small per-frame alpha ramp of its own (OutQuad on the scaled
// frame time, like a default tween) behind StartFade/KillFade/AdvanceFade, so
// it can move onto the tween library without touching the rest.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Color.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "shell/input/TouchMotionInput.hpp"

namespace Brackwell::Dockmere::Input {

class TouchMotionJoystick : public Platform::ComponentBase<TouchMotionJoystick> {
public:
    // The injection method: the touch input this joystick shows.
    void Constructor(TouchMotionInput& input) { _input = Platform::Handle<TouchMotionInput>(input); }

    void SetRoot(Platform::Handle<Platform::RectTransform> root) { _root = std::move(root); }
    void SetBackground(Platform::Handle<Platform::RectTransform> background) { _background = std::move(background); }
    void SetStick(Platform::Handle<Platform::RectTransform> stick) { _stick = std::move(stick); }
    float FadeDuration() const { return _fadeDuration; }
    // Throws ArgumentOutOfRange unless 0 or more and finite.
    void SetFadeDuration(float seconds);
    // Checks the fields as the scene loader reads them: the three rects are set,
    // background and stick carry images, the root is not this object or one of
    // its ancestors (hiding it would stop the joystick), and the fade duration
    // is valid. Throws ArgumentNull, ArgumentOutOfRange or InvalidOperation.
    void Validate() const;

    float Multiplier() const { return _multiplier; }
    bool IsFading() const { return _fade.Running; }

    // Hides the root and remembers the images' colours and the stick's reach.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void RemapHandles(Platform::CloneContext& context) override;

private:
    struct Fade {
        bool Running = false;
        float Elapsed = 0;
        float BackgroundFrom = 0;
        float StickFrom = 0;
    };

    void Show(const Platform::Vector2& localPoint);
    void StartFade();
    void KillFade() { _fade.Running = false; }
    void AdvanceFade(float deltaTime);

    Platform::Handle<TouchMotionInput> _input;
    Platform::Handle<Platform::RectTransform> _root;
    Platform::Handle<Platform::RectTransform> _background;
    Platform::Handle<Platform::RectTransform> _stick;
    float _fadeDuration = 0.3f;

    Platform::Handle<Platform::Image> _backgroundImage;
    Platform::Handle<Platform::Image> _stickImage;
    Platform::Color _backgroundColor;
    Platform::Color _stickColor;
    float _multiplier = 0;
    bool _shouldHide = true;
    Fade _fade;
};

} // namespace Brackwell::Dockmere::Input
