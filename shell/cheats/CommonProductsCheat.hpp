// The debug panel's money cheat: registers the "Products" options and raises
// the soft currency by the requested amount, stopping at the int range rather
// than wrapping round to the opposite sign.
#pragma once

#include <memory>

#include "platform/core/Disposable.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "platform/services/DebugOptions.hpp"
#include "shell/cheats/CommonProductsCheatOptions.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/settings/ProductPersistenceId.hpp"

namespace Brackwell::Dockmere::Cheats {

class CommonProductsCheat {
public:
    DOCKMERE_INJECT(CommonProductsCheat, std::shared_ptr<Products::ICommonProductStorage>,
                    std::shared_ptr<const Products::ProductPersistenceId>, std::shared_ptr<Platform::DebugOptions>)
    // Throws ArgumentNull without a soft currency.
    CommonProductsCheat(std::shared_ptr<Products::ICommonProductStorage> storage,
                        std::shared_ptr<const Products::ProductPersistenceId> softCurrency,
                        std::shared_ptr<Platform::DebugOptions> panel);
    ~CommonProductsCheat() { Dispose(); }
    CommonProductsCheat(const CommonProductsCheat&) = delete;
    CommonProductsCheat& operator=(const CommonProductsCheat&) = delete;

    // Registers the options and starts answering requests; a second call does
    // nothing. A request before the wallet is initialised throws the wallet's
    // ArgumentOutOfRange "Not found".
    void Run();
    // Stops answering and removes the options from the panel.
    void Dispose();

    CommonProductsCheatOptions& Options() { return *_options; }

    // current + amount, held within the int range.
    static int SaturatingAdd(int current, int amount);

private:
    void AddMoney(int amount);

    std::shared_ptr<Products::ICommonProductStorage> _storage;
    std::shared_ptr<const Products::ProductPersistenceId> _softCurrency;
    std::shared_ptr<Platform::DebugOptions> _panel;
    std::shared_ptr<CommonProductsCheatOptions> _options = CommonProductsCheatOptions::Create();
    Platform::CompositeDisposable _subscriptions;
    bool _registered = false;
    bool _running = false;
};

} // namespace Brackwell::Dockmere::Cheats
