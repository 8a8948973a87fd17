/*
 * Fills a screen with a product's name and icon and lets callers await its disappearance. Two
 * animation events drive it: the first sets the hide trigger, the second completes the one
 * completion source that the waits share. Destroying the screen cancels that source, so a pending
 * wait ends whichever comes first.
 */
#include "shell/products/ProductUnlockedScreen.hpp"

#include "platform/animation/AnimationEventRegistry.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/text/CompositeFormat.hpp"

namespace Brackwell::Dockmere::Products {

DOCKMERE_REGISTER(Component, ProductUnlockedScreen, "ProductUnlockedScreen");

// Leaves _hidden out, so the copy starts with a fresh, pending source. A field added to the class
// must be added to this list too if copies are to carry it.
ProductUnlockedScreen::ProductUnlockedScreen(const ProductUnlockedScreen& other)
    : Platform::ComponentBase<ProductUnlockedScreen>(other),
      Platform::IAnimationEventReceiver(other),
      _headerLabel(other._headerLabel),
      _headerLabelFormat(other._headerLabelFormat),
      _iconImage(other._iconImage) {}

void ProductUnlockedScreen::Init(const std::string& productName, const std::string& icon) {
    // Formatted before either widget is touched, so a FormatError leaves both as they were. With
    // the format "New: {0}" and the name "Milk" the header reads "New: Milk".
    const std::string header = Platform::CompositeFormat::Format(_headerLabelFormat, productName);
    if (auto* label = _headerLabel.Get()) label->SetText(header);
    if (auto* image = _iconImage.Get()) image->SetSprite(icon);
}

Platform::Task<> ProductUnlockedScreen::WaitForHideAsync(Platform::CancellationToken token) const {
    return Wait(_hidden, std::move(token));
}

// Static, with the source taken by value, so the coroutine frame owns what it waits on and never
// reaches into a screen that may be destroyed meanwhile.
Platform::Task<> ProductUnlockedScreen::Wait(Platform::CompletionSource<> hidden, Platform::CancellationToken token) {
    co_await hidden.Wait(std::move(token));
}

void ProductUnlockedScreen::Animator_Internal_OnShown() {
    if (auto* animator = GetGameObject().GetComponent<Platform::Animator>()) animator->SetTrigger(HideTrigger);
}

void ProductUnlockedScreen::Animator_Internal_OnHidden() { _hidden.TrySetResult(); }

void ProductUnlockedScreen::RegisterAnimationEvents(Platform::AnimationEventRegistry& registry) {
    registry.On("Animator_Internal_OnShown", [this] { Animator_Internal_OnShown(); });
    registry.On("Animator_Internal_OnHidden", [this] { Animator_Internal_OnHidden(); });
}

// Changes nothing after a finished hide, because the source is already settled by then.
void ProductUnlockedScreen::OnDestroy() {
    _hidden.TrySetCanceled();
}

template <class V>
void ProductUnlockedScreen::Fields(V& v) {
    v.Field("HeaderLabel", _headerLabel)
        .Field("HeaderLabelFormat", _headerLabelFormat)
        .Field("IconImage", _iconImage);
}

// Tries the format on a sample name while the content is read, so a format that asks for a second
// value is reported against its field instead of throwing later in Init.
void ProductUnlockedScreen::CheckFields(Platform::FieldReader& reader) const {
    try {
        (void)Platform::CompositeFormat::Format(_headerLabelFormat, std::string("name"));
    } catch (const Platform::FormatError& e) {
        reader.Fail(reader.FieldPath("HeaderLabelFormat"), std::string("is not a format of the product's name: ") +
                                                                  e.what());
    }
}

DOCKMERE_FIELDS(ProductUnlockedScreen);

} // namespace Brackwell::Dockmere::Products
