/*
 * Plays a toast's rise and fade as one tween sequence that ends by deactivating the show root.
 * Awake records the resting position; Show resets the pose and builds a fresh sequence. The
 * sequence's id is this component's address, by which the next Show finds and kills one still
 * running.
 */
#include "shell/ui/gameplay/TweenToastAnimation.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/tween/Sequence.hpp"
#include "platform/tween/Tweens.hpp"

namespace Brackwell::Dockmere::Ui {

using namespace Brackwell::Platform;

// The registered name is not the class name; plain "ToastAnimation" belongs to the animator-driven
// component.
DOCKMERE_REGISTER(Component, TweenToastAnimation, "Gameplay.ToastAnimation");

void TweenToastAnimation::Awake() {
    if (GameObject* moveRoot = _moveRoot.Get()) _moveRootLocalPositionBackup = moveRoot->GetTransform().LocalPosition();
    if (GameObject* showRoot = _showRoot.Get()) showRoot->SetActive(false);
}

void TweenToastAnimation::Show() {
    // Must come before the resets, or the old sequence could overwrite them and its last callback
    // hide the new showing.
    Tweens::KillById(TweenId(static_cast<const void*>(this)));

    CanvasGroup* canvasGroup = _canvasGroup.Get();
    GameObject* moveRoot = _moveRoot.Get();
    GameObject* showRoot = _showRoot.Get();
    if (canvasGroup) canvasGroup->SetAlpha(1);
    if (moveRoot) moveRoot->GetTransform().SetLocalPosition(_moveRootLocalPositionBackup);
    if (showRoot) showRoot->SetActive(true);

    auto sequence = Tweens::MakeSequence();
    sequence->SetId(TweenId(static_cast<const void*>(this)));
    sequence->SetLink(GetGameObject());
    if (moveRoot) {
        auto rise = Tweens::LocalMoveY(moveRoot->GetTransform(), _moveHeight, _moveDuration);
        // Relative, so the height is added to the start: from y 2 with height 1 it ends at y 3.
        rise->SetRelative().SetEase(_moveEase).SetLink(*moveRoot);
        sequence->Append(rise);
    } else {
        // Fills the time of the missing rise, so the hide callback still waits for the full move
        // duration.
        sequence->AppendInterval(_moveDuration);
    }
    if (canvasGroup) {
        Handle<CanvasGroup> group(canvasGroup);
        auto fade = Tweens::Alpha([group] { return group ? group->Alpha() : 0.0f; },
                                  [group](float alpha) {
                                      if (CanvasGroup* target = group.Get()) target->SetAlpha(alpha);
                                  },
                                  0.0f, _fadeDuration);
        fade->SetEase(_fadeEase).SetLink(canvasGroup->GetGameObject());
        // Placed by time from the sequence's start: with the defaults 1.0 and 0.3 the fade runs
        // from 0.7 s to 1.0 s and ends with the rise.
        sequence->Insert(_moveDuration - _fadeDuration, fade);
    }
    Handle<GameObject> hide(showRoot);
    sequence->AppendCallback([hide] {
        if (GameObject* root = hide.Get()) root->SetActive(false);
    });
}

template <class V>
void TweenToastAnimation::Fields(V& v) {
    v.Field("ShowRoot", _showRoot)
        .Field("MoveRoot", _moveRoot)
        .Field("MoveDuration", _moveDuration, FieldRule::AtLeast(0))
        .Field("MoveHeight", _moveHeight)
        .Field("CanvasGroup", _canvasGroup)
        .Field("FadeDuration", _fadeDuration, FieldRule::AtLeast(0));
}

// Compares two fields, which the rules on single fields cannot do. Equal durations pass: the fade
// then starts at 0, together with the rise.
void TweenToastAnimation::CheckFields(Platform::FieldReader& reader) const {
    if (_fadeDuration > _moveDuration)
        reader.Fail(reader.FieldPath("FadeDuration"), "is longer than MoveDuration, so the fade would start before the rise");
}

DOCKMERE_FIELDS(TweenToastAnimation);

} // namespace Brackwell::Dockmere::Ui
