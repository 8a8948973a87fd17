/*
 * Runs the save file through its whole life: the exact text written, reading it back, damage,
 * recovery from the last good copy, failed writes and the registration of component kinds. Most
 * tests put bytes on disk, let a fresh storage load them with Init, then look at the objects, the
 * log and the names of the files in the folder. A new storage on the same path stands for the next
 * run of the game. Init has to come before GetAll, Add and an effective Save, while Serialize and
 * Deserialize also work on a storage that was never loaded.
 */
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include <gtest/gtest.h>

#include "tests/foundation/persistence/TestComponents.hpp"
#include "foundation/persistence/PersistenceService.hpp"
#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Log.hpp"
#include "platform/io/IoError.hpp"

using namespace Brackwell::Utils::Persistence;
using Brackwell::Platform::LogCapture;
using Brackwell::Platform::LogLevel;
using namespace TestKinds;

namespace {

// Written in lower case, the form in which ids come back from ToString, so the tests can compare
// them as plain text.
constexpr const char* GuidA = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr const char* GuidB = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
constexpr const char* GuidC = "16fd2706-8baf-433b-82eb-8c7fada847da";

std::shared_ptr<PersistenceId> Id(const char* text) { return PersistenceId::CreateWithGuidString(text); }

// Object A: a counter and a declining unlock; B: only declining components;
// C: an unlock that is written, levels and a quest.
const std::string Fixture = R"([
  {
    "Id": "0f8fad5b-d9cb-469f-a165-70867728950e",
    "Components": [
      {
        "Name": "Counter",
        "Component": {
          "Value": 12
        }
      }
    ]
  },
  {
    "Id": "16fd2706-8baf-433b-82eb-8c7fada847da",
    "Components": [
      {
        "Name": "Unlock",
        "Component": {
          "Value": 0,
          "WasUnlockedOnce": true
        }
      },
      {
        "Name": "Levels",
        "Component": {
          "Levels": {
            "Speed": 2,
            "Capacity": 1
          }
        }
      },
      {
        "Name": "Quest",
        "Component": {
          "QuestContainerIndex": 1,
          "QuestIndex": 3,
          "State": 2,
          "Amount": 40
        }
      }
    ]
  }
])";

// GoogleTest builds a new fixture for each test, so no save file carries over from one test to the
// next. Within a test, the storages made from _rig share one file.
class SaveFileTest : public ::testing::Test {
protected:
    StorageRig _rig;
    std::string FileText() const { return ReadFileBytes(_rig.File); }
};

} // namespace

TEST_F(SaveFileTest, WritesTheExactFormatLeavingOutWhatDeclinesSaving) {
    auto storage = _rig.Make();
    storage->Init();
    PersistenceService service(storage);

    auto a = PersistenceServiceExtension::GetOrCreate(service, Id(GuidA));
    a->Add<Counter>()->Value = 12;
    a->Add<Unlock>(); // declines
    // Both components are still at their defaults and decline, so the whole object is missing from
    // the file instead of appearing with an empty component list.
    auto b = PersistenceServiceExtension::GetOrCreate(service, Id(GuidB));
    b->Add<Unlock>();
    b->Add<Levels>();
    auto c = PersistenceServiceExtension::GetOrCreate(service, Id(GuidC));
    // One changed member is enough for the unlock to be written, and then its untouched Value of 0
    // is written too.
    c->Add<Unlock>()->WasUnlockedOnce = true;
    c->Add<Levels>()->Levels = {{"Speed", 2}, {"Capacity", 1}};
    auto quest = c->Add<Quest>();
    quest->QuestContainerIndex = 1;
    quest->QuestIndex = 3;
    quest->State = 2;
    quest->Amount = 40;
    PersistenceServiceExtension::GetOrCreate(service, Id("11111111-2222-3333-4444-555555555555")); // nothing to write

    storage->Save();

    // std::map orders the level names.
    std::string expected = Fixture;
    const auto speed = expected.find("\"Speed\": 2,");
    // The replaced length covers both lines with the break and the twelve spaces between them, so
    // the pair is swapped and the rest of the fixture stays as it is.
    expected.replace(speed, std::string("\"Speed\": 2,\n            \"Capacity\": 1").size(), "\"Capacity\": 1,\n            \"Speed\": 2");
    EXPECT_EQ(FileText(), expected);
}

TEST_F(SaveFileTest, FirstLaunchWritesAnEmptyListAndTheNextSaveWritesWhatWasMade) {
    auto storage = _rig.Make();
    storage->Init();
    // No Save has been called yet: Init itself creates the file when there is none.
    EXPECT_EQ(FileText(), "[]");
    EXPECT_TRUE(storage->GetAll().empty());

    // The service is a temporary and is gone after this statement. The object it made lives on in
    // the storage's list, and that list is what Save writes.
    PersistenceServiceExtension::GetOrAddComponent<Counter>(*std::make_shared<PersistenceService>(storage), Id(GuidA))->Value = 3;
    storage->Save();
    auto reloaded = _rig.Make();
    reloaded->Init();
    ASSERT_EQ(reloaded->GetAll().size(), 1u);
    EXPECT_EQ(reloaded->GetAll()[0]->First<Counter>()->Value, 3);
}

TEST_F(SaveFileTest, ReadsBackWhatItWroteAndAddsNothingOnTheWay) {
    WriteFileBytes(_rig.File, Fixture);
    auto storage = _rig.Make();
    storage->Init();

    const auto& objects = storage->GetAll();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]->Id()->ToString(), GuidA);
    EXPECT_EQ(objects[0]->First<Counter>()->Value, 12);
    EXPECT_TRUE(objects[0]->Bindings()[0].Name.empty()) << "reading leaves the binding name empty";
    const auto& levels = objects[1]->First<Levels>()->Levels;
    EXPECT_EQ(levels.at("Speed"), 2);
    EXPECT_EQ(objects[1]->First<Quest>()->Amount, 40);
    EXPECT_TRUE(objects[1]->First<Unlock>()->WasUnlockedOnce);

    storage->Save();
    auto again = _rig.Make();
    again->Init();
    // The two storages are compared with each other and not with Fixture, because the level map
    // gives "Capacity" before "Speed" while Fixture has them the other way round.
    EXPECT_EQ(again->Serialize(again->GetAll()), storage->Serialize(objects));
}

TEST_F(SaveFileTest, ReadingIsLenientWhereTheFormatAllows) {
    // Four objects go in. The first two have the same id in different letter case, the third has
    // an id that cannot be parsed, and the fourth holds only an unknown kind. The first, third and
    // fourth stay in the list, in that order.
    WriteFileBytes(_rig.File, R"([
  {"Id": "0F8FAD5B-D9CB-469F-A165-70867728950E", "Components": [
    {"Name": "Gone", "Component": {"Value": 1}},
    {"Name": "Quest", "Component": {"State": 4, "Extra": [1, 2]}}
  ]},
  {"Id": "0f8fad5b-d9cb-469f-a165-70867728950e", "Components": [{"Name": "Counter", "Component": {"Value": 5}}]},
  {"Id": "not a guid", "Components": [{"Name": "Counter", "Component": {"Value": 6}}]},
  {"Id": "16fd2706-8baf-433b-82eb-8c7fada847da", "Components": [{"Name": "Gone", "Component": {}}]}
])");
    LogCapture log;
    auto storage = _rig.Make();
    storage->Init();
    PersistenceService service(storage);

    const auto& objects = storage->GetAll();
    ASSERT_EQ(objects.size(), 3u) << "the later of two objects with one id is dropped";
    ASSERT_EQ(objects[0]->Bindings().size(), 1u) << "the unknown kind is dropped, the other stays";
    auto quest = objects[0]->First<Quest>();
    EXPECT_EQ(quest->State, 4);
    EXPECT_EQ(quest->Amount, 0) << "absent members keep their defaults";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[ComponentBindingJsonConverter] Cannot find component type Brackwell.Test.Saved.Gone. Removing it"));
    // An unknown kind is worth an info line and an unreadable id logs neither a warning nor an
    // error. The one warning comes from the duplicate, the only entry here that loses data of a
    // known kind.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("Saved object ") + GuidA + " appears more than once"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the first is kept"));

    EXPECT_EQ(objects[0]->Id()->ToString(), GuidA) << "upper case comes back lower case";
    EXPECT_EQ(PersistenceServiceExtension::Get(service, Id(GuidA)), objects[0]) << "a duplicate: the first is found";
    // The parsed guid is empty, yet the original text is kept beside it, which is how the save
    // below can write "not a guid" back.
    EXPECT_TRUE(objects[1]->Id()->Guid().IsEmpty());
    EXPECT_TRUE(objects[2]->Bindings().empty());

    storage->Save();
    const std::string text = FileText();
    EXPECT_EQ(text.find("\"Value\": 5"), std::string::npos) << "the dropped duplicate is not written back";
    // The first and the last position of the id are the same only if it occurs exactly once.
    EXPECT_EQ(text.find(GuidA), text.rfind(GuidA)) << "the id is written once";
    EXPECT_NE(text.find("\"Id\": \"not a guid\""), std::string::npos) << "an unreadable id goes back unchanged";
    EXPECT_EQ(text.find("Gone"), std::string::npos);
    EXPECT_EQ(text.find(GuidC), std::string::npos) << "an object left with nothing is not written";
}

TEST_F(SaveFileTest, NullAndMissingPartsReadAsNothing) {
    struct Case {
        const char* Name;
        const char* Text;
        std::size_t Objects;
    };
    // All of these are valid JSON with a part that is null or absent. An object still counts as
    // loaded without components or without an id, so the last three give one object each.
    const Case cases[] = {
        {"null document", "null", 0},
        {"empty list", " [ ] ", 0},
        {"no components", R"([{"Id": "0f8fad5b-d9cb-469f-a165-70867728950e"}])", 1},
        {"null components", R"([{"Id": "0f8fad5b-d9cb-469f-a165-70867728950e", "Components": null}])", 1},
        {"no id", R"([{"Components": []}])", 1},
    };
    for (const auto& c : cases) {
        WriteFileBytes(_rig.File, c.Text);
        LogCapture log;
        auto storage = _rig.Make();
        storage->Init();
        EXPECT_EQ(storage->GetAll().size(), c.Objects) << c.Name;
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << c.Name;
        // The single file is the save file itself. A second name in the folder would be a copy set
        // aside as damaged.
        EXPECT_EQ(FileNames(_rig.Folder.Path()).size(), 1u) << c.Name << ": nothing set aside";
    }
}

TEST_F(SaveFileTest, DamagedFilesAreSetAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* Name;
        std::string Text;
    };
    // The first three texts are not JSON at all, while the others parse or would parse but have
    // the wrong shape. The deep nesting is there because a reader that calls itself for each level
    // could run out of stack before it could report an error.
    const Case cases[] = {
        {"truncated", R"([{"Id": "0f8fad5b-d9cb-469f-a165-70867728950e", "Components": [{"Name": "Coun)"},
        {"empty", ""},
        {"not JSON", "save data v2"},
        {"top level not an array", R"({"Id": "x"})"},
        {"object not an object", "[1]"},
        {"id not a text", R"([{"Id": 5, "Components": []}])"},
        {"components not an array", R"([{"Id": null, "Components": {}}])"},
        {"name not a text", R"([{"Components": [{"Name": 3, "Component": {}}]}])"},
        {"nested too deeply", "[" + std::string(100000, '[') + std::string(100000, ']') + "]"},
        {"component not an object", R"([{"Components": [{"Name": "Counter", "Component": 4}]}])"},
        {"missing Component", R"([{"Components": [{"Name": "Counter"}]}])"},
    };
    for (const auto& c : cases) {
        // Each case gets its own folder, since the checks below expect exactly one file name in
        // it.
        StorageRig rig;
        WriteFileBytes(rig.File, c.Text);
        LogCapture log;
        auto storage = rig.Make();

        // Init must not throw for any of these texts. It turns the failure into one logged error
        // and a loaded, empty list, so that the game can start.
        storage->Init();

        EXPECT_TRUE(storage->IsLoaded()) << c.Name;
        EXPECT_TRUE(storage->GetAll().empty()) << c.Name;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.Name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, rig.File.string())) << c.Name << ": the error names the file";
        const auto names = FileNames(rig.Folder.Path());
        // The one file left is the one set aside, so unlike on a first launch Init has not written
        // a new "[]" here. The Save further down is what creates the file again.
        ASSERT_EQ(names.size(), 1u) << c.Name;
        EXPECT_EQ(names[0].rfind("save.json.corrupt", 0), 0u) << c.Name << ": " << names[0];
        EXPECT_EQ(ReadFileBytes(rig.Folder.Path() / names[0]), c.Text) << c.Name << ": kept whole";
        if (std::string(c.Name) == "missing Component") {
            EXPECT_TRUE(log.Contains(LogLevel::Error, "Component token not found")) << c.Name;
        }
        if (std::string(c.Name) == "nested too deeply") {
            EXPECT_TRUE(log.Contains(LogLevel::Error, "nested deeper than")) << c.Name;
        }

        storage->Save();
        EXPECT_EQ(ReadFileBytes(rig.File), "[]") << c.Name << ": the game goes on";
    }
}

TEST_F(SaveFileTest, ASecondDamagedFileDoesNotReplaceTheFirstOneSetAside) {
    for (const char* text : {"first{", "second{"}) {
        WriteFileBytes(_rig.File, text);
        LogCapture log;
        // Each Init moves the file away, so the second text is written to a free path and needs a
        // name of its own when it is set aside in turn. Reusing the first name would destroy the
        // earlier copy.
        _rig.Make()->Init();
    }
    int kept = 0;
    for (const auto& name : FileNames(_rig.Folder.Path())) {
        if (name.rfind("save.json.corrupt", 0) != 0) continue;
        ++kept;
        const std::string text = ReadFileBytes(_rig.Folder.Path() / name);
        EXPECT_TRUE(text == "first{" || text == "second{") << text;
    }
    EXPECT_EQ(kept, 2);
}

TEST_F(SaveFileTest, NothingIsWrittenBeforeALoadOrAfterResetOrPause) {
    WriteFileBytes(_rig.File, Fixture);
    auto notLoaded = _rig.Make();
    // Save does nothing on a storage that was not loaded. Otherwise a save that came too early
    // would replace the existing file with a list that never contained its objects.
    notLoaded->Save();
    EXPECT_EQ(FileText(), Fixture) << "Save before Init";
    try {
        (void)notLoaded->GetAll();
        ADD_FAILURE() << "GetAll before Init";
    } catch (const Brackwell::Platform::InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Not Loaded");
    }
    EXPECT_THROW(notLoaded->Add(std::make_shared<PersistentObject>()), Brackwell::Platform::InvalidOperation);

    auto paused = _rig.Make();
    paused->Init();
    // Changes the memory so that it differs from the file; without this, a save that slipped
    // through after Pause could go unnoticed.
    paused->GetAll()[0]->First<Counter>()->Value = 99;
    paused->Pause();
    paused->Save();
    EXPECT_EQ(FileText(), Fixture) << "after Pause";

    auto reset = _rig.Make();
    reset->Init();
    // Reset deletes the file and also turns off saving for this storage. As the old objects stay
    // in memory, a later save, for example on quit, would otherwise bring the deleted progress
    // back.
    reset->Reset();
    EXPECT_FALSE(std::filesystem::exists(_rig.File));
    reset->Save();
    EXPECT_FALSE(std::filesystem::exists(_rig.File)) << "after Reset";
    EXPECT_EQ(reset->GetAll().size(), 2u) << "the list in memory stays";
    EXPECT_NO_THROW(reset->Reset()) << "a missing file is no failure";
}

TEST_F(SaveFileTest, AFailedWriteKeepsTheOldFileLogsAndDoesNotThrow) {
    WriteFileBytes(_rig.File, Fixture);
    auto storage = _rig.Make();
    storage->Init();
    // The new value makes the text differ from the old file, so the comparison below can tell a
    // kept file from a rewritten one.
    storage->GetAll()[0]->First<Counter>()->Value = 13;
    LogCapture log;
    {
        // Sixteen bytes are far fewer than the save needs, so the write breaks off partway. The
        // old file survives only because the new text does not go straight over it.
        FileSizeLimit limit(16); // the disk is full
        EXPECT_NO_THROW(storage->Save());
    }
    EXPECT_EQ(FileText(), Fixture);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[LocalPersistenceStorageService] Could not write save file"));
    EXPECT_EQ(FileNames(_rig.Folder.Path()).size(), 1u) << "no temporary file is left";

    // This failure has another cause: with the limit gone, the text itself cannot be made, as the
    // component has no registered name. It has to end the same way, with one error and the old
    // file untouched.
    storage->GetAll()[0]->Add<Stray>();
    LogCapture unknownKind;
    EXPECT_NO_THROW(storage->Save()) << "a kind no registry knows";
    EXPECT_EQ(FileText(), Fixture);
    EXPECT_EQ(unknownKind.Count(LogLevel::Error), 1);
}

namespace {
// A file system whose move-aside fails, as a read-only folder makes it (for
// every user, root included).
class NoMoveAsideFileSystem : public Brackwell::Platform::FileSystem {
public:
    using FileSystem::FileSystem;
    // Throws the platform's IoError, so the storage meets a failure of the file system and not
    // some foreign exception.
    std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view) const override {
        throw Brackwell::Platform::IoError("Cannot move aside file '" + path.string() + "': Permission denied");
    }
};
} // namespace

TEST_F(SaveFileTest, ADamagedFileThatCannotBeMovedAsideIsNeverOverwritten) {
    // Run without and with a last good copy. The first must start empty, the second with the two
    // objects of Fixture, and in both saving must stay off for the whole run.
    for (const bool withLastGood : {false, true}) {
        StorageRig rig;
        auto files = std::make_shared<NoMoveAsideFileSystem>(Brackwell::Platform::FileSystemSettings{rig.Folder.Path(), {}});
        if (withLastGood) WriteFileBytes(Brackwell::Platform::FileSystem::LastGoodPath(rig.File), Fixture);
        WriteFileBytes(rig.File, "{damaged");
        LogCapture log;
        auto storage = std::make_shared<LocalPersistenceStorageService>(rig.File, Namespace,
                                                                        PersistentComponentLookup{MakeRegistry()}, files);
        storage->Init();

        EXPECT_TRUE(storage->IsLoaded());
        EXPECT_EQ(storage->GetAll().size(), withLastGood ? 2u : 0u) << withLastGood;
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "nothing is saved this run"));
        // Makes the list differ from both files on disk, so that a save that was let through would
        // show.
        storage->Add(std::make_shared<PersistentObject>(Id(GuidB)));
        // A save that went through would also turn the present file into the last good copy, and
        // the damaged text would then push out the good one.
        storage->Save();
        storage->Save();
        EXPECT_EQ(ReadFileBytes(rig.File), "{damaged") << withLastGood << ": the damaged file is never overwritten";
        if (withLastGood)
            EXPECT_EQ(ReadFileBytes(Brackwell::Platform::FileSystem::LastGoodPath(rig.File)), Fixture) << "nor the good copy";
    }
}

TEST_F(SaveFileTest, EachWayOfDamagingTheSaveFindsTheLastGoodCopyLoadedWithTheMoneyItHeld) {
    struct Case {
        const char* Name;
        std::function<void(const std::filesystem::path&)> Damage;
    };
    const Case cases[] = {
        {"emptied", [](const std::filesystem::path& f) { WriteFileBytes(f, ""); }},
        {"cut short", [](const std::filesystem::path& f) { WriteFileBytes(f, ReadFileBytes(f).substr(0, 40)); }},
        {"garbage bytes", [](const std::filesystem::path& f) { WriteFileBytes(f, std::string("\x00\x7f\xff\xfe", 4)); }},
        {"an object at the top", [](const std::filesystem::path& f) { WriteFileBytes(f, "{}"); }},
        {"a component that is no object",
         [](const std::filesystem::path& f) { WriteFileBytes(f, R"([{"Components": [{"Name": "Counter", "Component": 4}]}])"); }},
        {"nested too deeply",
         [](const std::filesystem::path& f) { WriteFileBytes(f, std::string(20000, '[') + std::string(20000, ']')); }},
        {"larger than any save", [](const std::filesystem::path& f) {
             // Growing the file by resize_file fills it with zero bytes. One byte over the limit
             // is the smallest size that has to be refused.
             std::filesystem::resize_file(f, Brackwell::Platform::FileSystem::MaxReadBytes + 1);
         }},
        {"missing after a run that set it aside", [](const std::filesystem::path& f) { std::filesystem::remove(f); }},
    };
    for (const auto& c : cases) {
        StorageRig rig;
        {
            auto storage = rig.Make();
            storage->Init();
            auto wallet = std::make_shared<PersistentObject>(Id(GuidA));
            // Init writes "[]", the first Save puts 250 in the file, and the second puts 900 there
            // while the 250 version becomes the last good copy. Loading 250 afterwards therefore
            // proves which file was read: 900 would be the main file, and an empty list the first
            // launch.
            wallet->Add<Counter>()->Value = 250;
            storage->Add(wallet);
            storage->Save();
            wallet->First<Counter>()->Value = 900;
            storage->Save(); // the file with 250 becomes the last good copy
        }
        c.Damage(rig.File);
        // The damaged text is kept only when the file exists and is below a million bytes, so the
        // oversized case is not read into memory. An empty string means there is nothing to
        // compare further down, which also covers the emptied and the removed file.
        const std::string damaged = std::filesystem::exists(rig.File) && std::filesystem::file_size(rig.File) < 1'000'000
                                        ? ReadFileBytes(rig.File)
                                        : std::string();
        LogCapture log;
        auto storage = rig.Make();
        storage->Init();

        ASSERT_EQ(storage->GetAll().size(), 1u) << c.Name;
        EXPECT_EQ(storage->GetAll()[0]->First<Counter>()->Value, 250) << c.Name;
        // The warning says that an older state was loaded and from which file. It comes in every
        // case, also when there was no damaged file to report.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.Name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "last good copy")) << c.Name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "save.json.last-good")) << c.Name;
        std::size_t aside = 0;
        for (const auto& name : FileNames(rig.Folder.Path())) {
            if (name.rfind("save.json.corrupt-", 0) != 0) continue;
            ++aside;
            if (!damaged.empty()) EXPECT_EQ(ReadFileBytes(rig.Folder.Path() / name), damaged) << c.Name << ": kept whole";
        }
        // With the main file gone there is nothing to set aside and no error to log, only the
        // warning about the copy. The other cases have one file set aside and one error.
        const bool wasThere = std::string(c.Name) != "missing after a run that set it aside";
        EXPECT_EQ(aside, wasThere ? 1u : 0u) << c.Name;
        EXPECT_EQ(log.Count(LogLevel::Error), wasThere ? 1 : 0) << c.Name;

        // Saving stays on after a recovery, as the damaged file was moved out of the way first.
        // This differs from the run in which it could not be moved.
        storage->Save();
        auto next = rig.Make();
        next->Init();
        ASSERT_EQ(next->GetAll().size(), 1u) << c.Name;
        EXPECT_EQ(next->GetAll()[0]->First<Counter>()->Value, 250) << c.Name << ": the mended file is what the next run reads";
    }
}

TEST_F(SaveFileTest, ABadValueCostsThatValueOnlyWithAWarningNamingItAndTheExpectedType) {
    struct Case {
        const char* Name;
        const char* Component; // the quest's "Component", beside a good counter
        // A value of the wrong type leaves the default of 0, while a whole number outside the
        // range of int is moved to the nearest limit.
        int State;             // what the quest's State loads as
        const char* Warning;
    };
    // Nothing is converted on the way: the text "12" does not become 12 and 1.5 is not rounded,
    // both leave 0. But 9999999999 is a whole number above 2147483647 and loads as that limit.
    const Case cases[] = {
        {"text for a count", R"({"State": "12", "Amount": 3})", 0, "'State' should be an integer, not the text \"12\""},
        {"bool for a count", R"({"State": true, "Amount": 3})", 0, "'State' should be an integer, not the boolean true"},
        {"fraction for a count", R"({"State": 1.5, "Amount": 3})", 0, "'State' should be an integer, not the fraction 1.5"},
        {"count too large", R"({"State": 9999999999, "Amount": 3})", 2147483647, "'State' is out of range (9999999999); it loads as 2147483647"},
        {"count too small", R"({"State": -9999999999, "Amount": 3})", -2147483648, "it loads as -2147483648"},
        {"object for a count", R"({"State": {"x": [1]}, "Amount": 3})", 0, "'State' should be an integer, not an object"},
    };
    for (const auto& c : cases) {
        // The good values sit at growing distance from the bad one: Amount in the same component,
        // a Counter in the same object and a Counter in the next object. All three must load, so
        // the damage reaches no further than State.
        WriteFileBytes(_rig.File, std::string(R"([{"Id": ")") + GuidA + R"(", "Components": [
            {"Name": "Counter", "Component": {"Value": 12}},
            {"Name": "Quest", "Component": )" + c.Component + R"(}]},
            {"Id": ")" + GuidB + R"(", "Components": [{"Name": "Counter", "Component": {"Value": 7}}]}])");
        LogCapture log;
        auto storage = _rig.Make();
        storage->Init();
        const auto& objects = storage->GetAll();
        ASSERT_EQ(objects.size(), 2u) << c.Name;
        EXPECT_EQ(objects[0]->First<Counter>()->Value, 12) << c.Name;
        ASSERT_TRUE(objects[0]->Has<Quest>()) << c.Name;
        EXPECT_EQ(objects[0]->First<Quest>()->State, c.State) << c.Name;
        EXPECT_EQ(objects[0]->First<Quest>()->Amount, 3) << c.Name << ": the component's other members load";
        EXPECT_EQ(objects[1]->First<Counter>()->Value, 7) << c.Name;
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << c.Name;
        // One bad value gives one warning, and no error, because an error here would go with
        // giving up the whole file.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.Name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Saved component Brackwell.Test.Saved.Quest")) << c.Name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.Warning)) << c.Name;
        EXPECT_EQ(FileNames(_rig.Folder.Path()).size(), 1u) << c.Name << ": nothing is set aside";
    }

    // Inside a map there is no default to fall back on, so a bad entry is left out altogether.
    // "Speed" and "Range" go with one warning each, and "Capacity" stays with its 2.
    WriteFileBytes(_rig.File, R"([{"Components": [{"Name": "Levels", "Component": {"Levels": {"Speed": "x", "Capacity": 2, "Range": 0.5}}}]}])");
    LogCapture log;
    auto storage = _rig.Make();
    storage->Init();
    ASSERT_EQ(storage->GetAll().size(), 1u);
    EXPECT_EQ(storage->GetAll()[0]->First<Levels>()->Levels, (std::map<std::string, int>{{"Capacity", 2}}))
        << "a bad level costs that level only";
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Levels.Speed' should be an integer, not the text \"x\"; the entry is dropped"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Levels.Range' should be an integer, not the fraction 0.5; the entry is dropped"));
}

TEST_F(SaveFileTest, TheComponentsNamespaceIsCutFromNamesOnlyWhereItOccurs) {
    auto registry = std::make_shared<PersistentComponentRegistry>();
    registry->Register<Counter>("Brackwell.Test.Saved.Counter", PersistentMember("Value", &Counter::Value));
    registry->Register<Quest>("Other.Quest", PersistentMember("State", &Quest::State));
    struct Case {
        std::string Namespace;
        std::string CounterName;
        std::string QuestName;
    };
    // The namespace is cut together with the dot after it: "Brackwell.Test" taken from
    // "Brackwell.Test.Saved.Counter" leaves "Saved.Counter". Reading puts the two together again,
    // so the storage that reads must use the same namespace as the one that wrote.
    const Case cases[] = {
        {"Brackwell.Test.Saved", "Counter", "Other.Quest"},
        {"Brackwell.Test", "Saved.Counter", "Other.Quest"},
        {"", "Brackwell.Test.Saved.Counter", "Other.Quest"},
    };
    for (const auto& c : cases) {
        // Built directly and never loaded, since only the conversion to text and back is under
        // test and no file is touched.
        LocalPersistenceStorageService storage(_rig.File, c.Namespace, {registry}, _rig.Files);
        auto obj = std::make_shared<PersistentObject>(Id(GuidA));
        obj->Add<Counter>()->Value = 1;
        const auto text = storage.Serialize({obj});
        EXPECT_NE(text.find("\"Name\": \"" + c.CounterName + "\""), std::string::npos) << c.Namespace << "\n" << text;
        // A kind outside the namespace is not found on reading: its full name
        // is read as namespace + "." + name.
        const auto back = storage.Deserialize(text);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0]->First<Counter>()->Value, 1) << c.Namespace;
    }
}

TEST_F(SaveFileTest, LookupsAreSearchedInOrder) {
    auto first = std::make_shared<PersistentComponentRegistry>();
    // Gives the Quest type the name that MakeRegistry uses for Counter, so both lookups can answer
    // for "Counter" and the type of the loaded component shows which one was asked first.
    first->Register<Quest>("Brackwell.Test.Saved.Counter", PersistentMember("Amount", &Quest::Amount));
    LocalPersistenceStorageService storage(_rig.File, Namespace, {first, MakeRegistry()}, _rig.Files);
    const auto back = storage.Deserialize(R"([{"Components": [{"Name": "Counter", "Component": {"Amount": 2}}]}])");
    ASSERT_EQ(back.size(), 1u);
    ASSERT_TRUE(back[0]->Has<Quest>());
    EXPECT_EQ(back[0]->First<Quest>()->Amount, 2);
}

namespace {
struct SharedKind : PersistentComponent {
    int Value = 0;
};
// This one statement is the whole registration. The test below uses the kind through the shared
// registry without registering it first.
DOCKMERE_REGISTER(PersistenceKind, SharedKind, "Brackwell.Test.Shared.SharedKind", PersistentMember("Value", &SharedKind::Value));
} // namespace

TEST_F(SaveFileTest, AKindRegistersItselfInTheSharedRegistryWithOneDefinition) {
    LocalPersistenceStorageService storage(_rig.File, "Brackwell.Test.Shared", {PersistentComponentRegistry::Shared()}, _rig.Files);
    auto obj = std::make_shared<PersistentObject>(Id(GuidA));
    obj->Add<SharedKind>()->Value = 4;
    const auto text = storage.Serialize({obj});
    EXPECT_NE(text.find("\"Name\": \"SharedKind\""), std::string::npos) << text;
    EXPECT_EQ(storage.Deserialize(text)[0]->First<SharedKind>()->Value, 4);

    auto registry = PersistentComponentRegistry::Shared();
    // The link between type and name is one to one. Repeating the same pair changes nothing, but a
    // second name for a type or a second type for a name throws, as saved files could then no
    // longer be matched to one type.
    EXPECT_NO_THROW(registry->Register<SharedKind>("Brackwell.Test.Shared.SharedKind")) << "the same pair again";
    EXPECT_THROW(registry->Register<SharedKind>("Brackwell.Test.Shared.Renamed"), Brackwell::Platform::InvalidOperation);
    EXPECT_THROW(registry->Register<Counter>("Brackwell.Test.Shared.SharedKind"), Brackwell::Platform::InvalidOperation);
}

TEST(SavedKindRegistrationTest, AKindRegisteredFromASecondPlaceIsRefusedNamingBoth) {
    using Brackwell::Platform::InvalidOperation;
    using Brackwell::Platform::RegistrationSite;
    // A site is the source file and line a registration came from. The registry compares it as
    // well, so an equal pair from a different site counts as a clash and not as a repeat.
    const RegistrationSite first{"shell/persistence/Counter.cpp", 8};
    const RegistrationSite second{"shell/persistence/Other.cpp", 9};
    struct Case {
        const char* What;
        std::function<void(PersistentComponentRegistry&)> Again;
        std::string Message;
    };
    // The middle part of the expected messages. It starts with the quote that closes the refused
    // name, and each case adds the second site. Register takes no site, so the last case ends in
    // "a direct call", and its message has the refused name first and the name already held in the
    // brackets.
    const std::string twice = "' is registered twice: at shell/persistence/Counter.cpp:8 (as 'Brackwell.Test.Saved.Counter') and at ";
    const Case cases[] = {
        {"the same pair from a second site",
         [&](PersistentComponentRegistry& r) { r.RegisterAt<Counter>(second, "Brackwell.Test.Saved.Counter"); },
         "Saved component kind 'Brackwell.Test.Saved.Counter" + twice + "shell/persistence/Other.cpp:9"},
        {"another type under the name",
         [&](PersistentComponentRegistry& r) { r.RegisterAt<Quest>(second, "Brackwell.Test.Saved.Counter"); },
         "Saved component kind 'Brackwell.Test.Saved.Counter" + twice + "shell/persistence/Other.cpp:9"},
        {"the type under another name",
         [&](PersistentComponentRegistry& r) { r.Register<Counter>("Brackwell.Test.Saved.Renamed"); },
         "Saved component kind 'Brackwell.Test.Saved.Renamed" + twice + "a direct call"},
    };
    for (const auto& c : cases) {
        // A new registry for each case, so that a clash can come only from the two registrations
        // made in it.
        PersistentComponentRegistry registry;
        registry.RegisterAt<Counter>(first, "Brackwell.Test.Saved.Counter", PersistentMember("Value", &Counter::Value));
        // Passes although no members are given this time, so the member list is not part of what
        // makes two registrations the same.
        EXPECT_NO_THROW(registry.RegisterAt<Counter>(first, "Brackwell.Test.Saved.Counter")) << "the same registration again";
        try {
            c.Again(registry);
            ADD_FAILURE() << c.What << ": accepted";
        } catch (const InvalidOperation& e) {
            EXPECT_EQ(std::string(e.what()), c.Message) << c.What;
        }
        // A refused registration must leave the earlier one in force, so the name still leads to
        // Counter after the exception.
        EXPECT_EQ(registry.FindByName("Brackwell.Test.Saved.Counter")->Type, std::type_index(typeid(Counter))) << c.What;
    }
}

namespace {
// Two registrations of one kind with the one macro, as two .cpp files would make them.
constexpr int FirstClashLine = __LINE__ + 2;
// As the macros stand inside a function, they take effect only when it is called. They must stay
// directly below FirstClashLine, one after the other, because the test works out both expected
// positions from that constant.
void RegisterTheSameKindTwice() {
    DOCKMERE_REGISTER(PersistenceKind, Quest, "Brackwell.Test.Clash.Quest", PersistentMember("State", &Quest::State));
    DOCKMERE_REGISTER(PersistenceKind, Quest, "Brackwell.Test.Clash.Quest", PersistentMember("State", &Quest::State));
}
} // namespace

TEST(SavedKindRegistrationDeathTest, TheMacroStopsTheProgramNamingBothRegistrations) {
    // In this style the child process starts the test program afresh and runs only this test,
    // instead of going on from a fork of a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int line = FirstClashLine;
    const std::string file = "tests/foundation/persistence/SaveFileTest.cpp:";
    // The clash happens in the child process only, so the registry of the test program itself is
    // not affected. The child has to end with code 1 and its error output has to match the
    // pattern; a function that simply returned would fail the test.
    EXPECT_EXIT(RegisterTheSameKindTwice(), ::testing::ExitedWithCode(1),
                "dockmere: cannot start: .*Saved component kind 'Brackwell.Test.Clash.Quest' is registered twice: at .*" +
                    file + std::to_string(line) + " .* and at .*" + file + std::to_string(line + 1));
}
