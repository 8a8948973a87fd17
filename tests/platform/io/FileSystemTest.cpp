/*
 * Checks FileSystem on real files: where its folders lie, byte-exact reads with a size limit,
 * deletion, moving a file aside and, above all, the atomic write. The write cases compare the
 * folder's listing as well as file contents, because a stray temporary name is a failure just as a
 * damaged target is. Failures come from folder permissions, a file size limit, a name already
 * taken or leftovers made by hand, and a broken condition is undone before the results are judged.
 * A subclass that records Sync calls shows the order of steps: temporary file, rename, folder.
 */
#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/io/FileSystem.hpp"
#include "platform/io/IoError.hpp"
#include "tests/platform/io/TempFolderFixture.hpp"

using namespace Brackwell::Platform;
namespace fs = std::filesystem;

namespace {

// Sets (or unsets) an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is copied before the change, since setenv and unsetenv may invalidate the
    // pointer that getenv returned. Only the pointer to the name is kept, so the name must outlive
    // the object, as a string literal does.
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    // A variable that was unset before is unset again rather than left empty, because the two are
    // different states.
    ~ScopedEnv() {
        if (_old) ::setenv(_name, _old->c_str(), 1);
        else ::unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

class FileSystemTest : public ::testing::Test {
protected:
    // Declared before _files, whose initialiser uses its path. Destruction runs the other way, so
    // the folder is removed after the FileSystem is gone.
    TempFolder _folder;
    // The "data" folder does not exist yet; constructing the FileSystem creates it, so tests can
    // write into it straight away.
    FileSystem _files{FileSystemSettings{_folder.Path() / "data", _folder.Path() / "content"}};
    fs::path File(const char* name) const { return _files.PersistentDataPath() / name; }
};

} // namespace

TEST(FileSystemFolders, DefaultPersistentFolderFollowsTheEnvironment) {
    struct Case {
        const char* Name;
        std::optional<std::string> Xdg;
        std::optional<std::string> Home;
        std::string Expected;
    };
    const Case cases[] = {
        {"xdg wins", "/x/data", "/h", "/x/data/dockmere"},
        {"empty xdg falls back to home", "", "/h", "/h/.local/share/dockmere"},
        {"unset xdg falls back to home", std::nullopt, "/h", "/h/.local/share/dockmere"},
        {"relative xdg is ignored", "rel/data", "/h", "/h/.local/share/dockmere"},
    };
    for (const auto& c : cases) {
        // Both guards end with each pass of the loop, so no case sees the variables set by the one
        // before it.
        ScopedEnv xdg("XDG_DATA_HOME", c.Xdg);
        ScopedEnv home("HOME", c.Home);
        EXPECT_EQ(FileSystem::DefaultPersistentDataPath(), fs::path(c.Expected)) << c.Name;
    }
}

TEST(FileSystemFolders, MissingPersistentFolderIsCreatedAndAFileInItsPlaceIsAClearError) {
    TempFolder temp;
    {
        ScopedEnv xdg("XDG_DATA_HOME", (temp.Path() / "xdg").string());
        // Built without settings, so its folder comes from the XDG_DATA_HOME set just above.
        FileSystem files;
        EXPECT_EQ(files.PersistentDataPath(), temp.Path() / "xdg" / "dockmere");
        EXPECT_TRUE(fs::is_directory(files.PersistentDataPath()));
    }
    // Neither "a" nor "b" exists, so the constructor has to create the parent as well.
    FileSystem nested(FileSystemSettings{temp.Path() / "a" / "b", temp.Path() / "content"});
    EXPECT_TRUE(fs::is_directory(temp.Path() / "a" / "b"));
    EXPECT_EQ(nested.StreamingAssetsPath(), temp.Path() / "content");

    WriteFileBytes(temp.Path() / "blocker", "x");
    try {
        FileSystem blocked(FileSystemSettings{temp.Path() / "blocker", {}});
        FAIL() << "a file where the folder should be must fail";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("blocker"), std::string::npos) << e.what();
    }
}

TEST_F(FileSystemTest, ReadAllTextReturnsBytesExactly) {
    // The explicit length carries the text past the embedded zero; built from the bare literal,
    // the string would end after 11 bytes.
    const std::string bytes = std::string("line\r\nnext\n\0tail\xff", 16);
    WriteFileBytes(File("raw.bin"), bytes);
    EXPECT_EQ(_files.ReadAllText(File("raw.bin")), bytes);
    WriteFileBytes(File("empty.txt"), "");
    EXPECT_EQ(_files.ReadAllText(File("empty.txt")), "");
}

TEST_F(FileSystemTest, ReadAllTextFailureNamesTheFile) {
    fs::create_directory(File("folder"));
    for (const char* name : {"missing.json", "folder"}) {
        try {
            (void)_files.ReadAllText(File(name));
            ADD_FAILURE() << name << " was read";
        } catch (const IoError& e) {
            EXPECT_NE(std::string(e.what()).find(File(name).string()), std::string::npos) << e.what();
        }
    }
}

TEST_F(FileSystemTest, WriteAllTextAtomicCreatesAndReplacesLeavingNoTemporaryFile) {
    const fs::path path = File("save.json");
    _files.WriteAllTextAtomic(path, "first");
    EXPECT_EQ(ReadFileBytes(path), "first");
    // Sets a known mode on the first file, so that the check after the second write can tell
    // whether the replacement took it over.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    _files.WriteAllTextAtomic(path, std::string(100000, 'z'));
    EXPECT_EQ(ReadFileBytes(path), std::string(100000, 'z'));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
        << "replacing a file keeps its permissions";
    EXPECT_EQ(FileNames(_files.PersistentDataPath()), (std::vector<std::string>{"save.json"}));
}

TEST_F(FileSystemTest, AWriteSweepsUpTemporariesThatAKilledWriterLeftBehind) {
    const fs::path path = File("save.json");
    WriteFileBytes(File(".save.json.tmp-AbC123"), "half written");
    WriteFileBytes(File(".other.json.tmp-AbC123"), "another file's");
    _files.WriteAllTextAtomic(path, "[]");
    EXPECT_EQ(FileNames(_files.PersistentDataPath()), (std::vector<std::string>{".other.json.tmp-AbC123", "save.json"}))
        << "only the written file's own leftovers go";
}

TEST_F(FileSystemTest, FailedAtomicWriteKeepsTheOldFileAndRemovesTheTemporaryOne) {
    struct Case {
        const char* Name;
        fs::path Target;
        std::function<void()> Break;
        std::function<void()> Mend;
    };
    const fs::path dir = File("adir");
    const fs::path ro = File("readonly");
    fs::create_directories(dir / "inner");
    fs::create_directories(ro);
    WriteFileBytes(File("full.json"), "old");
    WriteFileBytes(ro / "prefs.json", "old");
    // Declared outside the cases because their lambdas capture it by reference: emplace starts the
    // limit and reset lifts it.
    std::optional<FileSizeLimit> limit;
    std::vector<Case> cases = {
        {"target is a folder", dir, [] {}, [] {}},
        {"folder missing", File("nowhere") / "x.json", [] {}, [] {}},
        {"disk full", File("full.json"), [&] { limit.emplace(1000); }, [&] { limit.reset(); }},
    };
    // As root the write into a read-only folder would succeed, so this case is added only where
    // permissions count.
    if (PermissionsBind()) {
        cases.push_back({"read-only folder", ro / "prefs.json",
                         [&] { fs::permissions(ro, fs::perms::owner_write, fs::perm_options::remove); },
                         [&] { fs::permissions(ro, fs::perms::owner_write, fs::perm_options::add); }});
    }
    for (auto& c : cases) {
        const fs::path folder = c.Target.parent_path();
        // One case aims at a folder that does not exist. Listing it would throw, so the listing
        // before and after is taken only when the folder is there.
        const bool folderExists = fs::exists(folder);
        const auto before = folderExists ? FileNames(folder) : std::vector<std::string>{};
        const bool hadFile = fs::is_regular_file(c.Target);
        c.Break();
        bool threw = false;
        try {
            // 5000 bytes exceed the 1000-byte limit of the "disk full" case, so that write fails
            // part way, with some data already in the temporary file.
            _files.WriteAllTextAtomic(c.Target, std::string(5000, 'n'));
        } catch (const IoError& e) {
            threw = true;
            EXPECT_NE(std::string(e.what()).find(c.Target.filename().string()), std::string::npos) << e.what();
        }
        // Mended before the checks, because the size limit covers every file this process writes
        // and not just the target.
        c.Mend();
        EXPECT_TRUE(threw) << c.Name;
        // For the folder target and the missing folder there is no old text to compare; those
        // cases rely on the exception and the listing.
        if (hadFile) {
            EXPECT_EQ(ReadFileBytes(c.Target), "old") << c.Name;
        }
        if (folderExists) {
            EXPECT_EQ(FileNames(folder), before) << c.Name << ": a temporary file was left";
        }
    }
    EXPECT_TRUE(fs::is_directory(dir / "inner")) << "a folder in the way is not touched";
}

TEST_F(FileSystemTest, DeleteDoesNotMindAMissingFileButReportsOtherFailures) {
    WriteFileBytes(File("a.txt"), "a");
    EXPECT_TRUE(_files.Delete(File("a.txt")));
    EXPECT_FALSE(_files.Exists(File("a.txt")));
    EXPECT_FALSE(_files.Delete(File("a.txt")));
    // A missing parent folder counts as a missing file too: the result is false, not an error.
    EXPECT_FALSE(_files.Delete(File("never") / "b.txt"));
    fs::create_directories(File("dir") / "sub");
    // The folder holds "sub", so it cannot be removed by a plain delete, and Delete must not fall
    // back to removing the tree.
    EXPECT_THROW(_files.Delete(File("dir")), IoError);
    EXPECT_TRUE(fs::is_directory(File("dir") / "sub"));
}

TEST_F(FileSystemTest, MoveAsideNeverOverwritesAnEarlierCopy) {
    const fs::path path = File("prefs.json");
    std::vector<fs::path> moved;
    // Each pass creates the file anew under the same name, so all three moves compete for similar
    // target names.
    for (std::string content : {"one", "two", "three"}) {
        WriteFileBytes(path, content);
        moved.push_back(_files.MoveAside(path, ".corrupt"));
        EXPECT_FALSE(_files.Exists(path));
    }
    // All three happen within the same second or two, so the names must differ by more than the time.
    for (std::size_t i = 0; i < moved.size(); ++i) {
        EXPECT_EQ(moved[i].parent_path(), path.parent_path());
        // rfind with position 0 can match only at the start, so a result of 0 means that the name
        // begins with this prefix.
        EXPECT_EQ(moved[i].filename().string().rfind("prefs.json.corrupt-", 0), 0u) << moved[i];
    }
    EXPECT_EQ(ReadFileBytes(moved[0]), "one");
    EXPECT_EQ(ReadFileBytes(moved[1]), "two");
    EXPECT_EQ(ReadFileBytes(moved[2]), "three");
    EXPECT_THROW(_files.MoveAside(path, ".corrupt"), IoError) << "nothing to move";
}

namespace {

// Records every sync the writer asks for, and what the target held then.
class SyncRecordingFileSystem : public FileSystem {
public:
    using FileSystem::FileSystem;
    struct Call {
        fs::path Path;
        std::string TargetText;
    };
    // Mutable because Sync is a const override and still has to record its calls.
    mutable std::vector<Call> Calls;
    // Must be set before the first write, since Sync reads this file each time it is called.
    fs::path Target;

protected:
    int Sync(int fd, const fs::path& path) const override {
        // The target is read before the real sync runs, so the record shows its text at the moment
        // the sync was requested. A missing target would be recorded as empty text.
        Calls.push_back({path, ReadFileBytes(Target)});
        return FileSystem::Sync(fd, path);
    }
};

} // namespace

TEST(FileSystemSync, TheTemporaryFileIsSyncedBeforeItReplacesTheTargetAndThenTheFolder) {
    TempFolder folder;
    SyncRecordingFileSystem files(FileSystemSettings{folder.Path(), {}});
    files.Target = folder.Path() / "save.json";
    WriteFileBytes(files.Target, "old");

    files.WriteAllTextAtomic(files.Target, "new");

    // An assertion that stops the test, because the lines below index both calls.
    ASSERT_EQ(files.Calls.size(), 2u);
    EXPECT_EQ(files.Calls[0].Path.filename().string().rfind(".save.json.tmp-", 0), 0u) << files.Calls[0].Path;
    EXPECT_EQ(files.Calls[0].TargetText, "old") << "the data is durable before the rename makes it the file";
    EXPECT_EQ(files.Calls[1].Path, folder.Path()) << "then the rename itself";
    // The new text at the second sync proves that the rename came before the folder was synced.
    EXPECT_EQ(files.Calls[1].TargetText, "new");
}

TEST_F(FileSystemTest, AWriteThatKeepsThePreviousLeavesTheReplacedFileAsItsLastGoodCopy) {
    const fs::path path = File("save.json");
    const fs::path lastGood = FileSystem::LastGoodPath(path);
    EXPECT_EQ(lastGood.filename(), "save.json.last-good");

    _files.WriteAllTextAtomic(path, "first", KeepPrevious::Yes);
    EXPECT_FALSE(fs::exists(lastGood)) << "nothing was replaced";
    _files.WriteAllTextAtomic(path, "second", KeepPrevious::Yes);
    EXPECT_EQ(ReadFileBytes(lastGood), "first");
    _files.WriteAllTextAtomic(path, "third", KeepPrevious::Yes);
    EXPECT_EQ(ReadFileBytes(path), "third");
    EXPECT_EQ(ReadFileBytes(lastGood), "second") << "the copy is always the version just replaced";
    EXPECT_EQ(FileNames(_files.PersistentDataPath()), (std::vector<std::string>{"save.json", "save.json.last-good"}));

    _files.WriteAllTextAtomic(File("other.json"), "a");
    // The second write does replace a file, but without KeepPrevious::Yes no copy of "a" may
    // appear.
    _files.WriteAllTextAtomic(File("other.json"), "b");
    EXPECT_FALSE(fs::exists(FileSystem::LastGoodPath(File("other.json")))) << "only when asked";
}

// The states a writer killed part way leaves behind: a temporary file, the
// staging name of the last good copy, or (killed between its two renames) a
// last good copy that is a second name of the current file.
TEST_F(FileSystemTest, AWriteAfterAKilledWriterKeepsTheRightCopyAndLeavesNoStrayNames) {
    const fs::path path = File("save.json");
    const fs::path lastGood = FileSystem::LastGoodPath(path);
    const fs::path staging = _files.PersistentDataPath() / ".save.json.last-good.tmp";
    struct Case {
        const char* Name;
        std::function<void()> LeftBehind;
    };
    const std::vector<Case> cases = {
        {"killed after writing its temporary file",
         [&] { WriteFileBytes(_files.PersistentDataPath() / ".save.json.tmp-AbC123", "half"); }},
        {"killed after naming the staging copy", [&] { fs::create_hard_link(path, staging); }},
        {"killed between its two renames",
         [&] {
             // The copy from the earlier write has to go first, because create_hard_link fails
             // when the new name exists.
             fs::remove(lastGood);
             // Both names now lead to one file holding "saved". The next write must leave that
             // text under the last-good name while the main name moves on to "next".
             fs::create_hard_link(path, lastGood);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Starting over keeps one case's leftovers out of the next. The folder is made again by
        // hand because _files created it only once, in its constructor, and a write into a missing
        // folder fails.
        fs::remove_all(_files.PersistentDataPath());
        fs::create_directories(_files.PersistentDataPath());
        _files.WriteAllTextAtomic(path, "old", KeepPrevious::Yes);
        // The main file now holds "saved" and the copy holds "old". Finding "saved" in the copy at
        // the end therefore shows that the last write renewed it.
        _files.WriteAllTextAtomic(path, "saved", KeepPrevious::Yes);
        c.LeftBehind();

        _files.WriteAllTextAtomic(path, "next", KeepPrevious::Yes);
        EXPECT_EQ(ReadFileBytes(path), "next");
        EXPECT_EQ(ReadFileBytes(lastGood), "saved");
        // The exact listing also shows that the half-written temporary file and the staging name
        // are gone.
        EXPECT_EQ(FileNames(_files.PersistentDataPath()),
                  (std::vector<std::string>{"save.json", "save.json.last-good"}));
    }
}

TEST_F(FileSystemTest, AFileAboveTheReadLimitIsRefusedWithoutBeingRead) {
    const fs::path path = File("big.json");
    WriteFileBytes(path, std::string(100, 'x'));
    // The limit is inclusive: 100 bytes pass with a limit of 100 and are refused with 99.
    EXPECT_EQ(_files.ReadAllText(path, 100).size(), 100u);
    EXPECT_THROW((void)_files.ReadAllText(path, 99), IoError);

    // A sparse file: its size is what counts, not the disk it takes.
    fs::resize_file(path, FileSystem::MaxReadBytes + 1);
    try {
        (void)_files.ReadAllText(path);
        FAIL() << "a file above the limit must be refused";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("big.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("larger than"), std::string::npos) << e.what();
    }
}
