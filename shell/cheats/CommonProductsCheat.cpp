/*
 * Links a panel button to the stored balance: a request from the options object reaches AddMoney,
 * which reads the value, adds within range and writes it back. Dispose is final, since Run does
 * nothing once the subscriptions are disposed.
 */
#include "shell/cheats/CommonProductsCheat.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/core/Exceptions.hpp"
#include "shell/products/CommonProductStorageExtension.hpp"

namespace Brackwell::Dockmere::Cheats {

CommonProductsCheat::CommonProductsCheat(std::shared_ptr<Products::ICommonProductStorage> storage,
                                         std::shared_ptr<const Products::ProductPersistenceId> softCurrency,
                                         std::shared_ptr<Platform::DebugOptions> panel)
    : _storage(std::move(storage)), _softCurrency(std::move(softCurrency)), _panel(std::move(panel)) {
    if (!_softCurrency) throw Platform::ArgumentNull("softCurrency");
}

int CommonProductsCheat::SaturatingAdd(int current, int amount) {
    // Adding in 64 bits avoids int overflow, which is undefined: 2147483647 + 10000 makes
    // 2147493647, then clamped back to 2147483647.
    const std::int64_t sum = std::int64_t{current} + amount;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
}

void CommonProductsCheat::Run() {
    if (_running || _subscriptions.IsDisposed()) return;
    _running = true;
    // Keeps the panel's answer, so Dispose removes the container only if it was registered.
    _registered = _panel->Register(_options->Container());
    // The callback holds a raw this, so the subscription must end before the object does; the
    // destructor's Dispose sees to that.
    _subscriptions.Add(_options->MoneyRequests().Subscribe([this](const int& amount) { AddMoney(amount); }));
}

void CommonProductsCheat::AddMoney(int amount) {
    auto money = Products::CommonProductStorageExtension::Get(*_storage, *_softCurrency);
    money->SetValue(SaturatingAdd(money->Value(), amount));
}

void CommonProductsCheat::Dispose() {
    _subscriptions.Dispose();
    if (_registered) {
        // Cleared first, so the destructor's Dispose after an explicit one removes nothing.
        _registered = false;
        _panel->Remove(_options->Container());
    }
}

} // namespace Brackwell::Dockmere::Cheats
