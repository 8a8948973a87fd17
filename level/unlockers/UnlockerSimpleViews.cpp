// The effect, delay and product-screen views of an unlock cut-scene.
#include "level/unlockers/UnlockerFxView.hpp"
#include "level/unlockers/UnlockerShowProductUnlockedScreenView.hpp"
#include "level/unlockers/UnlockerStateSetDelay.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/tasks/Waits.hpp"
#include "shell/products/ProductUnlockedScreenFactory.hpp"

namespace Brackwell::Dockmere::Level {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, UnlockerFxView, "UnlockerFxView");
DOCKMERE_REGISTER(Component, UnlockerStateSetDelay, "UnlockerStateSetDelay");
DOCKMERE_REGISTER(Component, UnlockerShowProductUnlockedScreenView, "UnlockerShowProductUnlockedScreenView");

template <class V>
void UnlockerFxView::Fields(V& v) {
    v.Required("UnlockFxSpawner", _unlockFxSpawner);
}
template <class V>
void UnlockerStateSetDelay::Fields(V& v) {
    // A negative delay breaks the field rule, while 0 is legal and means no pause. An entry left
    // out keeps its default from the header: NotLocking and 0.
    v.Field("State", _state).Field("Delay", _delay, FieldRule::AtLeast(0));
}
template <class V>
void UnlockerShowProductUnlockedScreenView::Fields(V& v) {
    v.Required("ProductPersistenceIdProvider", _productPersistenceIdProvider);
}

DOCKMERE_FIELDS(UnlockerFxView);
DOCKMERE_FIELDS(UnlockerStateSetDelay);
DOCKMERE_FIELDS(UnlockerShowProductUnlockedScreenView);

namespace {

// Acts on the change to NotLocking and lets other changes pass. It starts the effect and returns
// without awaiting anything, so the next view in the list can follow while the effect is still
// running.
class FxPresenter final : public IUnlockerStatePresenter {
public:
    explicit FxPresenter(Handle<::Brackwell::Brinewisp::Vfx::OneShotFxSpawner> spawner) : _spawner(std::move(spawner)) {}
    void Init(UnlockerState) override {}
    Task<> ChangeStateAsync(UnlockerState state, CancellationToken ct) override {
        ct.ThrowIfCancellationRequested();
        // The handle is looked up at the moment of playing, so a spawner that is gone by then
        // means no effect instead of a dangling pointer.
        if (state == UnlockerState::NotLocking)
            if (auto* spawner = _spawner.Get()) spawner->Play();
        co_return;
    }

private:
    Handle<::Brackwell::Brinewisp::Vfx::OneShotFxSpawner> _spawner;
};

class DelayPresenter final : public IUnlockerStatePresenter {
public:
    DelayPresenter(UnlockerState state, float delay) : _state(state), _delay(delay) {}
    void Init(UnlockerState) override {}
    Task<> ChangeStateAsync(UnlockerState state, CancellationToken ct) override {
        ct.ThrowIfCancellationRequested();
        // With State Locking and Delay 2, a change to Locking waits 2 seconds and a change to
        // NotLocking returns at once. The token goes into the wait, so a cancelled cut-scene need
        // not sit the pause out.
        if (_delay > 0 && state == _state) co_await Delay(static_cast<double>(_delay), ct);
    }

private:
    UnlockerState _state;
    float _delay;
};

// Holds the change open for as long as the screen is up, so a view listed after this one starts
// once the player is done with it.
class ProductScreenPresenter final : public IUnlockerStatePresenter {
public:
    ProductScreenPresenter(Handle<Products::ProductPersistenceIdProvider> product,
                           std::shared_ptr<Products::ProductUnlockedScreenFactory> factory)
        : _product(std::move(product)), _factory(std::move(factory)) {}
    void Init(UnlockerState) override {}
    Task<> ChangeStateAsync(UnlockerState state, CancellationToken ct) override {
        ct.ThrowIfCancellationRequested();
        // Leaves before the product is looked up, so a missing product matters on opening and at
        // no other change.
        if (state != UnlockerState::NotLocking) co_return;
        Products::ProductPersistenceIdProvider* product = _product.Get();
        // Tested before the factory is called, so no screen is left on show when the product is
        // missing. Either an absent provider or a provider without an id ends the change with an
        // exception.
        if (!product || !product->Id()) throw InvalidOperation("The product-unlocked screen view names no product");
        Products::ProductUnlockedScreen& screen = _factory->Create(*product->Id());
        // The screen may be destroyed while the wait is suspended, so it is tracked by handle and
        // the plain reference is not used again after the await.
        Handle<Products::ProductUnlockedScreen> shown(&screen);
        co_await screen.WaitForHideAsync(ct);
        // Destroys the game object that carries the screen, not the component alone, and does
        // nothing if the screen has already gone.
        if (auto* s = shown.Get()) Destroy(s->GetGameObject());
    }

private:
    Handle<Products::ProductPersistenceIdProvider> _product;
    std::shared_ptr<Products::ProductUnlockedScreenFactory> _factory;
};

} // namespace

std::shared_ptr<IUnlockerStatePresenter> UnlockerFxView::CreatePresenter(Container&) {
    return std::make_shared<FxPresenter>(_unlockFxSpawner);
}

std::shared_ptr<IUnlockerStatePresenter> UnlockerStateSetDelay::CreatePresenter(Container&) {
    return std::make_shared<DelayPresenter>(_state, _delay);
}

std::shared_ptr<IUnlockerStatePresenter> UnlockerShowProductUnlockedScreenView::CreatePresenter(Container& container) {
    // The factory is resolved here, once, and shared with the presenter, which therefore needs no
    // container later on.
    return std::make_shared<ProductScreenPresenter>(_productPersistenceIdProvider,
                                                    container.Resolve<Products::ProductUnlockedScreenFactory>());
}

} // namespace Brackwell::Dockmere::Level
