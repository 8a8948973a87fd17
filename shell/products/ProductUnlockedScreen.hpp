// The announcement of a newly unlocked product: its name in the header
// format and its icon. It shows, then hides by itself: the show clip's end
// event ("Animator_Internal_OnShown") sets the animator's "Hide" trigger, and
// the hide clip's end event ("Animator_Internal_OnHidden") completes the
// hide, which WaitForHideAsync awaits before the caller destroys the screen.
//
// Content fields: "HeaderLabel" (a Text), "HeaderLabelFormat" (composite
// format, "{0}" is the product's name), "IconImage" (an Image).
#pragma once

#include <string>

#include "platform/animation/IAnimationEventReceiver.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/tasks/CompletionSource.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace Brackwell::Platform {
class FieldReader;
} // namespace Brackwell::Platform

namespace Brackwell::Dockmere::Products {

class ProductUnlockedScreen : public Platform::ComponentBase<ProductUnlockedScreen>,
                              public Platform::IAnimationEventReceiver {
public:
    static constexpr const char* HideTrigger = "Hide";

    ProductUnlockedScreen() = default;
    // A copy waits for its own hide.
    ProductUnlockedScreen(const ProductUnlockedScreen& other);

    // Header = the format applied to the name (FormatError for a format that
    // does not take one text); icon image = the sprite.
    void Init(const std::string& productName, const std::string& icon);

    // Ends when the hide animation has ended; at once when it already has.
    // Cancelling the token ends this wait with OperationCanceled and leaves
    // the screen and its animation alone. A screen destroyed before its hide
    // ends its waits the same way, so no caller waits forever.
    Platform::Task<> WaitForHideAsync(Platform::CancellationToken token = {}) const;

    void Animator_Internal_OnShown();
    void Animator_Internal_OnHidden();
    void RegisterAnimationEvents(Platform::AnimationEventRegistry& registry) override;
    void OnDestroy() override;

    const std::string& HeaderLabelFormat() const { return _headerLabelFormat; }

    template <class V>
    void Fields(V& v);
    // Refuses read values the field list cannot check alone.
    void CheckFields(Platform::FieldReader& reader) const;

private:
    static Platform::Task<> Wait(Platform::CompletionSource<> hidden, Platform::CancellationToken token);

    Platform::Handle<Platform::Text> _headerLabel;
    std::string _headerLabelFormat = "{0}";
    Platform::Handle<Platform::Image> _iconImage;
    Platform::CompletionSource<> _hidden;
};

} // namespace Brackwell::Dockmere::Products
