// The "Products" options of the debug panel: an editable amount and a button
// that asks for that much money. The button only emits; the cheat that
// subscribes decides what a request does.
#pragma once

#include <memory>

#include "platform/rx/Observable.hpp"
#include "platform/rx/Subject.hpp"
#include "platform/services/DebugOptionsContainer.hpp"

namespace Brackwell::Dockmere::Cheats {

class CommonProductsCheatOptions {
public:
    static constexpr const char* CategoryName = "Products";
    static constexpr const char* AmountName = "Amount";
    static constexpr const char* AddMoneyName = "AddMoney";
    static constexpr int DefaultAmount = 10000;

    // Made shared: the panel's callbacks hold it weakly, so a press still
    // queued after the cheat is gone does nothing.
    static std::shared_ptr<CommonProductsCheatOptions> Create();

    int Amount() const { return _amount; }
    void SetAmount(int amount) { _amount = amount; }
    // Emits the current amount.
    void AddMoney() { _moneyRequests.OnNext(_amount); }
    Platform::Observable<int> MoneyRequests() const { return _moneyRequests; }

    const std::shared_ptr<const Platform::DebugOptionsContainer>& Container() const { return _container; }

private:
    CommonProductsCheatOptions() = default;

    int _amount = DefaultAmount;
    Platform::Subject<int> _moneyRequests;
    std::shared_ptr<const Platform::DebugOptionsContainer> _container;
};

} // namespace Brackwell::Dockmere::Cheats
