// Makes, runs and hands out currency counters; the heads-up display and the
// upgrade screens show their counters through it.
#pragma once

#include <memory>

#include "platform/core/Disposable.hpp"
#include "platform/di/Container.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "shell/ui/CommonProductCounterView.hpp"

namespace Brackwell::Dockmere::Ui {

class CommonProductCounterPresenterFactory {
public:
    explicit CommonProductCounterPresenterFactory(std::shared_ptr<Platform::Container> container);
    DOCKMERE_INJECT(CommonProductCounterPresenterFactory, std::shared_ptr<Platform::Container>)

    // A running counter for the view; disposing it stops the counter. The
    // presenter's Run errors pass through (no counter is left running).
    [[nodiscard]] Platform::Disposable CreateAndRun(CommonProductCounterView& view);

private:
    std::weak_ptr<Platform::Container> _container;
};

} // namespace Brackwell::Dockmere::Ui
