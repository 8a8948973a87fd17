// Kills a process in the middle of atomic writes, again and again, and checks
// that the file always holds one whole version.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/io/FileSystem.hpp"
#include "platform/io/TempFolderFixture.hpp"

using namespace Brackwell::Platform;

namespace {

// Version n: a JSON object whose size and filler alternate, so a torn or
// mixed file cannot equal any version.
std::string Version(long n) {
    nlohmann::ordered_json json;
    json["seq"] = n;
    json["fill"] = std::string(n % 2 ? 300000 : 180000, static_cast<char>('a' + n % 26));
    return json.dump(2) + "\n";
}

[[noreturn]] void WriteForever(const FileSystem& files, const std::filesystem::path& path, long seq, int readyFd) {
    files.WriteAllTextAtomic(path, Version(seq));
    char done = 1;
    (void)!::write(readyFd, &done, 1);
    for (;;) files.WriteAllTextAtomic(path, Version(++seq));
}

} // namespace

TEST(AtomicWriteCrash, KilledWriterAlwaysLeavesOneWholeVersion) {
    TempFolder folder;
    FileSystem files(FileSystemSettings{folder.Path(), {}});
    const auto path = folder.Path() / "save.json";
    files.WriteAllTextAtomic(path, Version(0));

    std::mt19937 random(12345);
    std::uniform_int_distribution<int> pauseMicros(0, 4000);
    long lastSeq = 0;
    for (int round = 0; round < 200; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const long confirmed = lastSeq + 1;
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            try {
                WriteForever(files, path, confirmed, pipeFds[1]);
            } catch (...) {
                ::_exit(3);
            }
        }
        ::close(pipeFds[1]);
        // Wait until version `confirmed` is in place, then kill at a random moment of later writes.
        char ready = 0;
        const bool started = ::read(pipeFds[0], &ready, 1) == 1;
        ::close(pipeFds[0]);
        ::usleep(static_cast<useconds_t>(pauseMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(started) << "round " << round << ": the writer failed before its first write";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round << ": writer stopped by itself";

        ASSERT_TRUE(files.Exists(path)) << "round " << round;
        const std::string text = files.ReadAllText(path);
        nlohmann::ordered_json json;
        ASSERT_NO_THROW(json = nlohmann::ordered_json::parse(text)) << "round " << round << ": torn file";
        const long seq = json.at("seq").get<long>();
        ASSERT_GE(seq, confirmed) << "round " << round << ": a completed write was lost";
        ASSERT_EQ(text, Version(seq)) << "round " << round << ": mixed content";
        lastSeq = seq;
    }
}
