#include "shell/startup/StartupProgressPresenter.hpp"

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Dockmere::Startup {

using namespace Brackwell::Platform;

StartupProgressPresenter::StartupProgressPresenter(Handle<StartupProgressView> view,
                                                   std::shared_ptr<ProjectStartup> projectStartup)
    : _view(view), _projectStartup(std::move(projectStartup)) {
    if (!_projectStartup) throw ArgumentNull("projectStartup");
}

StartupProgressPresenter::~StartupProgressPresenter() { Dispose(); }

std::shared_ptr<StartupProgressPresenter> StartupProgressPresenter::Create(Resolver& resolver) {
    auto view = resolver.Get<Handle<StartupProgressView>>();
    auto projectStartup = resolver.Resolve<ProjectStartup>();
    return std::make_shared<StartupProgressPresenter>(view, std::move(projectStartup));
}

void StartupProgressPresenter::Initialize() {
    // The view is a scene object: it may be gone before the presenter.
    _disposables.Add(_projectStartup->ProgressValueProp().Subscribe([view = _view](const float& value) {
        if (StartupProgressView* target = view.Get()) target->SetProgress(value);
    }));
}

void StartupProgressPresenter::Dispose() { _disposables.Dispose(); }

} // namespace Brackwell::Dockmere::Startup
