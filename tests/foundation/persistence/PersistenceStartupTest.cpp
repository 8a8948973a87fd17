/*
 * Checks the start-up order of the save system and which app signals lead to a save. Two small
 * doubles write into one shared list of strings, so one comparison shows both which calls were
 * made and in what order. The last test uses a real storage and a file size limit instead, and
 * follows a failing write from the pause signal to the log and the file on disk.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/foundation/app/FakeAppState.hpp"
#include "tests/foundation/persistence/TestComponents.hpp"
#include "foundation/persistence/AppPauseAutoSaveService.hpp"
#include "foundation/persistence/AppQuitAutoSaveService.hpp"
#include "foundation/persistence/PersistenceStartup.hpp"
#include "platform/core/Log.hpp"

using namespace Brackwell::Utils::Persistence;
using Brackwell::Platform::LogCapture;
using Brackwell::Platform::LogLevel;

namespace {

// Counts the storage calls in order.
class RecordingStorage : public IPersistenceStorageService {
public:
    std::vector<std::string> Calls;
    void Init() override { Calls.push_back("Init"); }
    void Save() override { Calls.push_back("Save"); }
    void Reset() override {}
    void Pause() override {}
    void Add(std::shared_ptr<PersistentObject>) override {}
    const std::vector<std::shared_ptr<PersistentObject>>& GetAll() const override { return _none; }

private:
    std::vector<std::shared_ptr<PersistentObject>> _none;
};

// Keeps a reference to the storage's own Calls list, so "Init" and "Run" land in one sequence. The
// storage must therefore outlive this object.
class RecordingAutoSave : public IAutoSaveService {
public:
    explicit RecordingAutoSave(std::vector<std::string>& calls) : _calls(calls) {}
    void Run() override { _calls.push_back("Run"); }
    void Dispose() override {}

private:
    std::vector<std::string>& _calls;
};

} // namespace

TEST(PersistenceStartupTest, LoadsFirstThenRunsTheAutoSavesInOrder) {
    auto storage = std::make_shared<RecordingStorage>();
    std::vector<std::shared_ptr<IAutoSaveService>> list{std::make_shared<RecordingAutoSave>(storage->Calls),
                                                         std::make_shared<RecordingAutoSave>(storage->Calls)};
    PersistenceStartup startup(storage, list);
    list.clear(); // the start-up keeps its own copy
    startup.Run();
    EXPECT_EQ(storage->Calls, (std::vector<std::string>{"Init", "Run", "Run"}));
}

TEST(AutoSaveTest, PauseSavesOnBothChangesAndQuitSavesOnQuitUntilDisposed) {
    auto storage = std::make_shared<RecordingStorage>();
    auto app = std::make_shared<FakeAppState>();
    AppPauseAutoSaveService onPause(storage, app);
    AppQuitAutoSaveService onQuit(storage, app);
    onPause.Run();
    onQuit.Run();

    // Both pause changes save once and the focus change saves nothing, so three signals give a
    // count of 2.
    app->AppPause().Raise(true);
    app->AppPause().Raise(false);
    app->AppFocus().Raise(false);
    EXPECT_EQ(storage->Calls.size(), 2u) << "to the background and back";
    app->AppQuit().Raise();
    EXPECT_EQ(storage->Calls.size(), 3u);

    onPause.Dispose();
    onQuit.Dispose();
    app->AppPause().Raise(true);
    app->AppQuit().Raise();
    EXPECT_EQ(storage->Calls.size(), 3u);
}

TEST(AutoSaveTest, AFailedSaveOnPauseLetsTheLaterPauseHandlersRun) {
    StorageRig rig;
    auto storage = rig.Make();
    auto app = std::make_shared<FakeAppState>();
    PersistenceStartup startup(storage, {std::make_shared<AppPauseAutoSaveService>(storage, app)});
    startup.Run();
    storage->Add(std::make_shared<PersistentObject>(PersistenceId::CreateWithGuid(Brackwell::Platform::Guid::NewGuid())));
    // The counter gives the object something to write, so the next save is longer than the two
    // bytes of "[]" and must hit the limit below.
    storage->GetAll()[0]->Add<TestKinds::Counter>()->Value = 1;
    bool laterRan = false;
    // Subscribed after Run, when the auto-save's handler is already in place. An exception
    // escaping from that save could keep this one from being called.
    auto later = app->AppPause().Subscribe([&](bool) { laterRan = true; });

    LogCapture log;
    {
        FileSizeLimit full(2);
        app->AppPause().Raise(true);
    }
    EXPECT_TRUE(laterRan);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(ReadFileBytes(rig.File), "[]") << "the file from the first launch is kept";
}
