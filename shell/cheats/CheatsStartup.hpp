// Starts the gameplay scene's debug panel cheats: money first, then the
// review loop, which runs on its own.
#pragma once

#include <memory>

#include "platform/di/InjectRecipe.hpp"
#include "shell/cheats/CommonProductsCheat.hpp"
#include "shell/cheats/RateAppCheat.hpp"

namespace Brackwell::Dockmere::Cheats {

class CheatsStartup {
public:
    DOCKMERE_INJECT(CheatsStartup, std::shared_ptr<CommonProductsCheat>, std::shared_ptr<RateAppCheat>)
    CheatsStartup(std::shared_ptr<CommonProductsCheat> commonProductsCheat, std::shared_ptr<RateAppCheat> rateAppCheat);

    // The review loop is not awaited; its errors reach the task library's
    // handler and its cancellation (when the cheat is disposed) ends it quietly.
    void Run();

private:
    std::shared_ptr<CommonProductsCheat> _commonProductsCheat;
    std::shared_ptr<RateAppCheat> _rateAppCheat;
};

} // namespace Brackwell::Dockmere::Cheats
