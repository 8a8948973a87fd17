// Shows the start-up progress on the progress view: the current value at
// once, then every change, until disposed.
#pragma once

#include <memory>

#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/di/IInitializable.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "shell/startup/ProjectStartup.hpp"
#include "shell/startup/StartupProgressView.hpp"

namespace Brackwell::Dockmere::Startup {

class StartupProgressPresenter : public Platform::IInitializable, public Platform::IDisposable {
public:
    // Repeats the constructor's parameter types in the same order; a change to one needs the same
    // change to the other.
    DOCKMERE_INJECT(StartupProgressPresenter, Platform::Handle<StartupProgressView>, std::shared_ptr<ProjectStartup>)
    StartupProgressPresenter(Platform::Handle<StartupProgressView> view, std::shared_ptr<ProjectStartup> projectStartup);
    ~StartupProgressPresenter() override;

    void Initialize() override;
    void Dispose() override;

private:
    Platform::Handle<StartupProgressView> _view;
    // Shared, so the source of both properties lives at least as long as the presenter.
    std::shared_ptr<ProjectStartup> _projectStartup;
    // Holds the progress and the error subscription, so one Dispose ends both. Initialize adds to
    // it without emptying it first and is therefore meant to run once.
    Platform::CompositeDisposable _disposables;
};

} // namespace Brackwell::Dockmere::Startup
