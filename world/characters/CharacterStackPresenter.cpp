/*
 * Keeps the carrying flag right by rereading the stack's count after each event instead of
 * tracking changes itself. The subscriptions capture this, so Dispose, which the destructor also
 * calls, has to end them.
 */
#include "world/characters/CharacterStackPresenter.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

CharacterStackPresenter::CharacterStackPresenter(ItemsStacking::ProductsStack& productsStack,
                                                 CharacterAnimationsBase& animations)
    : _productsStack(productsStack), _animations(animations) {}

void CharacterStackPresenter::Run() {
    Refresh();
    auto* stack = _productsStack.Get();
    if (!stack) return;
    stack->OnPushAsObservable().Subscribe([this](const Platform::Unit&) { Refresh(); }).AddTo(_disposable);
    stack->OnPopAsObservable().Subscribe([this](const Platform::Unit&) { Refresh(); }).AddTo(_disposable);
}

void CharacterStackPresenter::Refresh() {
    auto* stack = _productsStack.Get();
    auto* animations = _animations.Get();
    // Either object may be gone by now, and then nothing is set. A count of 1 raises the flag, 0
    // clears it.
    if (stack && animations) animations->SetHasStack(stack->Count() > 0);
}

void CharacterStackPresenter::Dispose() { _disposable.Dispose(); }

} // namespace Brackwell::Dockmere::Gameplay::Characters
