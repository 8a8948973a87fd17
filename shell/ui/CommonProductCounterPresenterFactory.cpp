#include "shell/ui/CommonProductCounterPresenterFactory.hpp"

#include "platform/core/Exceptions.hpp"
#include "shell/ui/CommonProductCounterPresenter.hpp"

namespace Brackwell::Dockmere::Ui {

using namespace Brackwell::Platform;

// The container owns this factory, so a weak reference avoids a cycle that
// only the container's Dispose would break.
CommonProductCounterPresenterFactory::CommonProductCounterPresenterFactory(std::shared_ptr<Container> container)
    : _container(container) {}

Disposable CommonProductCounterPresenterFactory::CreateAndRun(CommonProductCounterView& view) {
    auto container = _container.lock();
    if (!container) throw ObjectDisposed("CommonProductCounterPresenterFactory: its container is gone");
    auto presenter = container->Instantiate<CommonProductCounterPresenter>(Handle<CommonProductCounterView>(&view));
    presenter->Run();
    return Disposable::Create([presenter] { presenter->Dispose(); });
}

} // namespace Brackwell::Dockmere::Ui
