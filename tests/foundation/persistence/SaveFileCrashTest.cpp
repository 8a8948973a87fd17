// Kills a process while it saves in a loop, again and again, and checks that
// the save file always loads as one whole version.
#include <unistd.h>

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "tests/foundation/persistence/TestComponents.hpp"
#include "platform/core/Log.hpp"
#include "tests/support/KillAtRandom.hpp"

using namespace Brackwell::Utils::Persistence;
using namespace TestKinds;

namespace {

constexpr int ObjectCount = 300;

// Gives the same id for the same i, with i split over the last two bytes, high byte first: 299 is
// 0x012B, so byte 14 is 0x01 and byte 15 is 0x2B. The fixed first byte keeps i = 0 from being all
// zero bytes.
std::shared_ptr<PersistenceId> IdOf(int i) {
    std::array<std::uint8_t, 16> bytes{};
    bytes[14] = static_cast<std::uint8_t>(i >> 8);
    bytes[15] = static_cast<std::uint8_t>(i);
    bytes[0] = 0x42;
    return PersistenceId::CreateWithGuid(Brackwell::Platform::Guid(bytes));
}

// Version n: every counter holds n and the first object's level table changes
// size, so a torn or mixed file equals no version.
void ApplyVersion(const std::vector<std::shared_ptr<PersistentObject>>& objects, long n) {
    // Each object must already hold a Counter, and the first one Levels as well, as AddObjects
    // makes them.
    for (const auto& obj : objects) obj->First<Counter>()->Value = static_cast<int>(n);
    auto& levels = objects[0]->First<Levels>()->Levels;
    levels.clear();
    for (int i = 0; i < (n % 2 ? 900 : 300); ++i) levels[std::to_string(i)] = static_cast<int>(n);
}

void AddObjects(IPersistenceStorageService& storage) {
    for (int i = 0; i < ObjectCount; ++i) {
        auto obj = std::make_shared<PersistentObject>(IdOf(i));
        obj->Add<Counter>();
        if (i == 0) obj->Add<Levels>();
        storage.Add(obj);
    }
}

// The body of the process that gets killed. It loads the file, saves version seq, reports that
// over readyFd and then saves higher versions until the signal comes.
[[noreturn]] void SaveForever(const StorageRig& rig, long seq, int readyFd) {
    auto storage = rig.Make();
    storage->Init();
    // Without the full list no version could be built. Leaving here, before the ready byte is
    // sent, lets the parent see that the saver never started.
    if (storage->GetAll().size() != static_cast<std::size_t>(ObjectCount)) ::_exit(4);
    ApplyVersion(storage->GetAll(), seq);
    storage->Save();
    // Sent only after Save has returned, so from here on the parent may count on version seq being
    // in the file.
    char done = 1;
    (void)!::write(readyFd, &done, 1);
    for (;;) {
        ApplyVersion(storage->GetAll(), ++seq);
        storage->Save();
    }
}

} // namespace

TEST(SaveFileCrash, AKilledSaveAlwaysLeavesAWholeFile) {
    StorageRig rig;
    {
        auto storage = rig.Make();
        storage->Init();
        AddObjects(*storage);
        ApplyVersion(storage->GetAll(), 0);
        storage->Save();
    }
    // These objects are never saved. They are set to whichever version a round finds, to work out
    // the exact text the file should have.
    auto reference = rig.Make();
    reference->Init();
    const auto& referenceObjects = reference->GetAll();

    std::mt19937 random(2024);
    long lastSeq = 0;
    for (int round = 0; round < 200; ++round) {
        // If the last round left version 41, the saver confirms 42 first. Finding 41 afterwards
        // would mean that a finished save was lost; 42 or more is fine.
        const long confirmed = lastSeq + 1;
        const auto outcome = Brackwell::Testing::RunAndKillAtRandom(
            [&](int readyFd) {
                Brackwell::Platform::LogCapture quiet;
                SaveForever(rig, confirmed, readyFd);
            },
            random, 6000);
        ASSERT_TRUE(outcome.Started) << "round " << round << ": the saver failed before its first save";
        ASSERT_TRUE(outcome.KilledBySignal) << "round " << round << ": saver stopped by itself";

        Brackwell::Platform::LogCapture log;
        auto storage = rig.Make();
        storage->Init();
        ASSERT_EQ(log.Count(Brackwell::Platform::LogLevel::Error), 0) << "round " << round << ": the file did not load";
        ASSERT_EQ(storage->GetAll().size(), static_cast<std::size_t>(ObjectCount)) << "round " << round;
        // The first counter only says which version to expect. The byte comparison below then
        // covers the other counters and the level table.
        const long seq = storage->GetAll()[0]->First<Counter>()->Value;
        ASSERT_GE(seq, confirmed) << "round " << round << ": a completed save was lost";
        ApplyVersion(referenceObjects, seq);
        ASSERT_EQ(ReadFileBytes(rig.File), reference->Serialize(referenceObjects)) << "round " << round << ": mixed content";
        lastSeq = seq;
    }
    // A killed writer leaves its temporary file behind; nothing may have been set aside as damaged.
    for (const auto& name : FileNames(rig.Folder.Path())) EXPECT_EQ(name.find(".corrupt"), std::string::npos) << name;
}
