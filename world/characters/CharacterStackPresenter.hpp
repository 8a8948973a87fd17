// Tells a character's animations whether it carries anything: once when it
// runs, then after every push and pop of its product stack.
#pragma once

#include "platform/core/Disposable.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/core/Handle.hpp"
#include "world/characters/CharacterAnimationsBase.hpp"
#include "world/stacking/ProductsStack.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class CharacterStackPresenter : public Platform::IDisposable {
public:
    CharacterStackPresenter(ItemsStacking::ProductsStack& productsStack, CharacterAnimationsBase& animations);
    ~CharacterStackPresenter() override { Dispose(); }

    void Run();
    void Dispose() override;

private:
    void Refresh();

    Platform::Handle<ItemsStacking::ProductsStack> _productsStack;
    Platform::Handle<CharacterAnimationsBase> _animations;
    Platform::CompositeDisposable _disposable;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters
