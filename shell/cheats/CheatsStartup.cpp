/*
 * Starts the two cheats in turn; a throw from the first leaves the second unstarted.
 */
#include "shell/cheats/CheatsStartup.hpp"

#include "platform/tasks/Forget.hpp"

namespace Brackwell::Dockmere::Cheats {

CheatsStartup::CheatsStartup(std::shared_ptr<CommonProductsCheat> commonProductsCheat,
                             std::shared_ptr<RateAppCheat> rateAppCheat)
    : _commonProductsCheat(std::move(commonProductsCheat)), _rateAppCheat(std::move(rateAppCheat)) {}

void CheatsStartup::Run() {
    _commonProductsCheat->Run();
    // RunAsync is a plain function returning Loop's task, so its ObjectDisposed leaves through
    // this call.
    Platform::Forget(_rateAppCheat->RunAsync());
}

} // namespace Brackwell::Dockmere::Cheats
