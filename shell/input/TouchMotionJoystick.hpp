// The on-screen joystick: while the touch input holds a press it shows its
// root at the press point at full colour, with the stick pushed along the
// input; once the press ends it fades both images out over FadeDuration and
// then hides the root. It reads the touch input directly, so it follows the
// finger even while movement is blocked.
//
// The fade is one tween sequence (both alpha fades, default ease, on scaled
// time) identified by the joystick and linked to its object, so it dies with
// the joystick and a new press kills it by that id.
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Color.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "shell/input/TouchMotionInput.hpp"

namespace Brackwell::Dockmere::Input {

class TouchMotionJoystick : public Platform::ComponentBase<TouchMotionJoystick> {
public:
    // The injection method: the touch input this joystick shows. Without one
    // the joystick shows the touch input on its own object or nearest
    // ancestor, as a joystick placed in its touch area from a scene file does.
    void Constructor(TouchMotionInput& input) { _input = Platform::Handle<TouchMotionInput>(input); }

    float FadeDuration() const { return _fadeDuration; }
    // Checks the fields as the scene loader reads them: the three rects are set,
    // background and stick carry images, the root is not this object or one of
    // its ancestors (hiding it would stop the joystick), and the fade duration
    // is valid. Throws ArgumentNull, ArgumentOutOfRange or InvalidOperation.
    void Validate() const;

    // The scene file's fields: _root, _background, _stick and _fadeDuration.
    template <class V>
    void Fields(V& v);

    float Multiplier() const { return _multiplier; }
    bool IsFading() const { return _fade && _fade->IsActive(); }

    // Hides the root and remembers the images' colours and the stick's reach.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show(const Platform::Vector2& localPoint);
    void StartFade();
    void KillFade();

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
    std::shared_ptr<Platform::Tween> _fade;
};

} // namespace Brackwell::Dockmere::Input
