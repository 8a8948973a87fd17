// Doubles for the payment and upgrade tests: a wallet holding one currency
// and a product pool that counts what it hands out and takes back.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/text/Guid.hpp"
#include "shell/persistence/ProductPersistentComponent.hpp"
#include "shell/pools/IKeyedObjectPoolsStorage.hpp"
#include "shell/pools/IObjectPool.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/products/ProductTemplatePoolBehaviour.hpp"
#include "shell/settings/ProductPersistenceId.hpp"

namespace Brackwell::Dockmere::Testing {

// Stands in for the wallet and the product pools so that payment tests can set a balance and count
// flying items. The wallet and the tests agree on one currency through this id, which is created
// once and shared; the wallet compares GUIDs, so an equal id from another instance matches too.
// Items are real engine objects, while the pools behind them do nothing but create, detach and
// count.
inline std::shared_ptr<const Products::ProductPersistenceId> MoneyId() {
    static const auto id =
        Products::ProductPersistenceId::Create("Money", Platform::Guid::Parse("0f6a2c1e-5b7d-4e8f-9a10-b2c3d4e5f601"));
    return id;
}

class OneCurrencyWallet : public Products::ICommonProductStorage {
public:
    explicit OneCurrencyWallet(int amount) { Money->SetValue(amount); }

    void Init() override {}
    // For another currency it returns false and leaves component as the caller passed it.
    bool TryGet(const Products::ProductPersistenceId& id,
                std::shared_ptr<Persistence::ProductPersistentComponent>& component) const override {
        if (!(id.Guid() == MoneyId()->Guid())) return false;
        component = Money;
        return true;
    }
    std::vector<std::shared_ptr<Persistence::ProductPersistentComponent>> GetAll() const override { return {Money}; }
    bool Has(const Products::ProductPersistenceId& id) const override { return id.Guid() == MoneyId()->Guid(); }

    // Handed out as a shared pointer, so a test that sets this value changes the very balance the
    // code under test is watching. Its initialiser runs before the constructor body that uses it.
    std::shared_ptr<Persistence::ProductPersistentComponent> Money =
        std::make_shared<Persistence::ProductPersistentComponent>();
};

class CountingPool : public Utils::Pools::IObjectPool {
public:
    explicit CountingPool(Platform::Engine& engine) : _engine(engine) {}

    // Makes a new object on each call and does not reuse pushed ones, so Pops equals the number of
    // items created.
    Platform::GameObject& Pop(bool activateOnPop) override {
        ++Pops;
        Platform::GameObject& item = _engine.CreateObject("Coin");
        item.SetActive(activateOnPop);
        return item;
    }
    void Push(Platform::GameObject& obj) override {
        ++Pushes;
        // Detached so that the returned item no longer depends on the object it flew to.
        obj.GetTransform().SetParent(nullptr);
        obj.SetActive(false);
    }

    int Pops = 0;
    int Pushes = 0;

private:
    // Not owned: the engine must outlive the pool.
    Platform::Engine& _engine;
};

class CountingPools : public Utils::Pools::IKeyedObjectPoolsStorage<Products::ProductPersistenceIdRef> {
public:
    explicit CountingPools(Platform::Engine& engine) : Pool(engine) {}
    // The key is ignored, so the counts add up over all products.
    Utils::Pools::IObjectPool& Get(const Products::ProductPersistenceIdRef&) override { return Pool; }

    CountingPool Pool;
};

} // namespace Brackwell::Dockmere::Testing
