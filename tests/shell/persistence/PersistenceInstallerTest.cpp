/*
 * Builds a container the way startup does, with the persistence installer beside a fake source of
 * pause events, and follows one value to disk. Running the startup object loads the named file, or
 * creates it when absent; a component is then changed through the resolved service and a raised
 * pause event must write it out. No test code calls a save.
 */
#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/foundation/app/FakeAppState.hpp"
#include "foundation/persistence/IPersistenceService.hpp"
#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "foundation/persistence/PersistenceStartup.hpp"
#include "platform/di/Container.hpp"
#include "tests/platform/io/TempFolderFixture.hpp"
#include "shell/persistence/PersistenceInstaller.hpp"
#include "shell/persistence/UnlockPersistentComponent.hpp"

using namespace Brackwell::Dockmere::Persistence;
using namespace Brackwell::Utils::Persistence;

namespace {

// Binds the fake under the pause interface, so the persistence code receives the same object whose
// event the test raises.
class AppStateInstaller : public Brackwell::Platform::IInstaller {
public:
    explicit AppStateInstaller(std::shared_ptr<FakeAppState> app) : _app(std::move(app)) {}
    void InstallBindings(Brackwell::Platform::Container& container) override {
        container.Bind<FakeAppState>().To<Brackwell::Utils::App::IAppPauseStateProvider>().FromInstance(_app).AsSingle();
    }

private:
    std::shared_ptr<FakeAppState> _app;
};

TEST(PersistenceInstallerTest, StartupLoadsTheNamedFileAndEveryPauseChangeWritesIt) {
    TempFolder folder;
    auto files = std::make_shared<Brackwell::Platform::FileSystem>(Brackwell::Platform::FileSystemSettings{folder.Path(), {}});
    auto app = std::make_shared<FakeAppState>();
    auto container = Brackwell::Platform::Container::CreateRoot();
    AppStateInstaller appInstaller(app);
    PersistenceInstaller installer(PersistenceData("progress.json", "Brackwell.Dockmere.Persistence"), files);
    // Both installers add their bindings before Build, and resolving starts after it.
    container->Install(appInstaller);
    container->Install(installer);
    container->Build();

    // Loading happens in Run, so it has to come before the service is used.
    container->Resolve<PersistenceStartup>()->Run();
    const auto file = folder.Path() / "progress.json";
    ASSERT_TRUE(std::filesystem::exists(file)) << "a first launch writes an empty file";
    EXPECT_EQ(nlohmann::json::parse(ReadFileBytes(file)), nlohmann::json::array());

    auto persistence = container->Resolve<IPersistenceService>();
    auto id = PersistenceId::CreateWithGuidString("0f8fad5b-d9cb-469f-a165-70867728950e");
    PersistenceServiceExtension::GetOrAddComponent<UnlockPersistentComponent>(*persistence, id)->SetValue(40);
    // The file held an empty array until now, so the 40 found below can only have been written by
    // this event.
    app->AppPause().Raise(true);

    const auto saved = nlohmann::json::parse(ReadFileBytes(file));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]["Components"][0]["Name"], "UnlockPersistentComponent");
    EXPECT_EQ(saved[0]["Components"][0]["Component"]["Value"], 40);
    // Guards against a second auto-save binding slipping into the installer.
    EXPECT_EQ(container->ResolveAll<IAutoSaveService>().size(), 1u)
        << "the pause auto-save is the only one";
    container->Dispose();
}

} // namespace
