// Shared by the cheat tests: the panel model, a one-currency wallet and a
// current frame loop.
#pragma once

#include <memory>
#include <vector>

#include "platform/services/DebugOptions.hpp"
#include "tests/platform/tasks/TaskTestSupport.hpp"
#include "platform/text/Guid.hpp"
#include "shell/cheats/CommonProductsCheat.hpp"
#include "shell/persistence/ProductPersistentComponent.hpp"
#include "shell/products/ICommonProductStorage.hpp"

namespace Brackwell::Dockmere::Cheats::Testing {

// An inline variable gives the test files that include this header one shared id object.
inline const auto Money = Products::ProductPersistenceId::Create(
    "Money", *Platform::Guid::TryParse("b0000000-0000-4000-8000-000000000001"));

// A wallet of one currency that answers only once initialised, as the real one.
class OneCurrencyWallet : public Products::ICommonProductStorage {
public:
    void Init() override { _initialised = true; }
    bool TryGet(const Products::ProductPersistenceId& id,
                std::shared_ptr<Persistence::ProductPersistentComponent>& component) const override {
        // Before Init, or for another id, the caller's component is left as it was and the answer
        // is false. A press of the money cheat turns that into its "Not found" error.
        if (!_initialised || !id.Equals(Money.get())) return false;
        component = Amount;
        return true;
    }
    // GetAll and Has answer even before Init; the flag guards TryGet alone.
    std::vector<std::shared_ptr<Persistence::ProductPersistentComponent>> GetAll() const override { return {Amount}; }
    bool Has(const Products::ProductPersistenceId& id) const override { return id.Equals(Money.get()); }

    // Public so that tests can set and read the balance directly. TryGet hands out this same
    // object, so a change made by a cheat shows here without another lookup.
    std::shared_ptr<Persistence::ProductPersistentComponent> Amount =
        std::make_shared<Persistence::ProductPersistentComponent>();

private:
    bool _initialised = false;
};

inline constexpr const char* ProductsCategory = CommonProductsCheatOptions::CategoryName;

class CheatsFixture : public Platform::Testing::TaskFixture {
protected:
    // Each call makes a separate cheat over the same wallet and panel. It is not yet running: the
    // panel options appear after the caller's Run.
    std::shared_ptr<CommonProductsCheat> MoneyCheat() {
        return std::make_shared<CommonProductsCheat>(Wallet, Money, Panel);
    }

    std::shared_ptr<Platform::DebugOptions> Panel = std::make_shared<Platform::DebugOptions>(true);
    std::shared_ptr<OneCurrencyWallet> Wallet = std::make_shared<OneCurrencyWallet>();
};

} // namespace Brackwell::Dockmere::Cheats::Testing
