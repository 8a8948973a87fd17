/*
 * Forwards two observable values of the start-up model to a scene view. Initialize subscribes to
 * the progress and to the error, and each callback looks the view up and passes on what it
 * received. The callbacks capture a copy of the handle and not the presenter, and Dispose ends
 * both subscriptions.
 */
#include "shell/startup/StartupProgressPresenter.hpp"

namespace Brackwell::Dockmere::Startup {

using namespace Brackwell::Platform;

StartupProgressPresenter::StartupProgressPresenter(Handle<StartupProgressView> view,
                                                   std::shared_ptr<ProjectStartup> projectStartup)
    : _view(view), _projectStartup(std::move(projectStartup)) {}

// Covers an owner that drops the presenter without disposing it, so this can be the second
// Dispose.
StartupProgressPresenter::~StartupProgressPresenter() { Dispose(); }

void StartupProgressPresenter::Initialize() {
    // The view is a scene object: it may be gone before the presenter.
    _disposables.Add(_projectStartup->ProgressValueProp().Subscribe([view = _view](const float& value) {
        // Looked up for each value, so progress that arrives after the view is gone is dropped.
        if (StartupProgressView* target = view.Get()) target->SetProgress(value);
    }));
    _disposables.Add(_projectStartup->ErrorProp().Subscribe([view = _view](const std::string& reason) {
        if (StartupProgressView* target = view.Get()) target->SetError(reason);
    }));
}

void StartupProgressPresenter::Dispose() { _disposables.Dispose(); }

} // namespace Brackwell::Dockmere::Startup
