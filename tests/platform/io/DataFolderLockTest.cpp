/*
 * Checks DataFolderLock on real folders, within one process and against a forked child. A refusal
 * shows as an IoError from the constructor, so many checks build a lock just to see whether that
 * throws. The lock ends with its holder, destroyed or killed, while the lock file may stay behind.
 * A folder that takes no writes gives an object that holds nothing instead of an error.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/io/DataFolderLock.hpp"
#include "platform/io/IoError.hpp"
#include "tests/platform/io/TempFolderFixture.hpp"

using namespace Brackwell::Platform;

TEST(DataFolderLock, ASecondHolderIsRefusedWithAClearMessageUntilTheFirstLetsGo) {
    TempFolder folder;
    auto first = std::make_unique<DataFolderLock>(folder.Path());
    try {
        DataFolderLock second(folder.Path());
        FAIL() << "two holders of one data folder";
    } catch (const IoError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("in use by another running game"), std::string::npos) << message;
        EXPECT_NE(message.find(folder.Path().string()), std::string::npos) << message;
    }
    first.reset();
    // `again` lives only inside this statement, so the folder is free once more when `here` takes
    // it below.
    EXPECT_NO_THROW(DataFolderLock again(folder.Path()));

    TempFolder other;
    DataFolderLock here(folder.Path());
    EXPECT_NO_THROW(DataFolderLock there(other.Path())) << "another folder is another lock";
}

TEST(DataFolderLock, AKilledHolderNeverLocksThePlayerOut) {
    TempFolder folder;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DataFolderLock held(folder.Path());
        (void)!::write(ready[1], "x", 1);
        for (;;) ::pause();
    }
    char byte = 0;
    // The read blocks until the child has built its lock and sent its byte, so the attempt below
    // cannot come too early.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    EXPECT_THROW(DataFolderLock whileAlive(folder.Path()), IoError) << "the other process holds it";

    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_NO_THROW(DataFolderLock afterKill(folder.Path())) << "the lock file is left, but the lock went with the process";
}

TEST(DataFolderLock, AFolderThatTakesNoWritesIsNotLockedAndTheRunGoesOn) {
    if (!PermissionsBind()) GTEST_SKIP() << "root ignores folder permissions";
    TempFolder folder;
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    std::unique_ptr<DataFolderLock> lock;
    EXPECT_NO_THROW(lock = std::make_unique<DataFolderLock>(folder.Path()));
    EXPECT_FALSE(lock->IsHeld());
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

TEST(DataFolderLock, ALockFileLeftReadOnlyStillLocks) {
    TempFolder folder;
    { DataFolderLock first(folder.Path()); }
    // With no perm_options given, owner_read replaces the whole mode, so a user other than root
    // can no longer open the file for writing.
    std::filesystem::permissions(folder.Path() / DataFolderLock::FileName, std::filesystem::perms::owner_read);
    DataFolderLock held(folder.Path());
    EXPECT_TRUE(held.IsHeld());
    EXPECT_THROW(DataFolderLock second(folder.Path()), IoError);
}
