// Loading and saving a preferences file of 80,000 keys; figures only.
// Targets: a load under 200 ms; a save (serialising, writing and syncing) under 500 ms.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/io/FileSystem.hpp"
#include "platform/prefs/FilePrefsStore.hpp"

using namespace Brackwell::Platform;

namespace {

// The benchmark names repeat this count, so the two change together.
constexpr int Keys = 80000;

struct Rig {
    std::filesystem::path Folder;
    std::shared_ptr<FileSystem> Files;

    Rig() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "dockmere-bench-XXXXXX").string();
        // mkdtemp overwrites the trailing XXXXXX in place, so it needs the writable buffer of a
        // local string.
        Folder = ::mkdtemp(tmpl.data());
        Files = std::make_shared<FileSystem>(FileSystemSettings{Folder, {}});
        FilePrefsStore store(Files);
        for (int i = 0; i < Keys; ++i) {
            const std::string key = "Key" + std::to_string(i);
            // The three value types take turns: Key3 holds the int 3, Key4 the float 0.5 and Key5
            // the string "value 5".
            if (i % 3 == 0) store.SetInt(key, i);
            else if (i % 3 == 1) store.SetFloat(key, static_cast<float>(i) / 8);
            else store.SetString(key, "value " + std::to_string(i));
        }
        // Puts the file in the folder before a benchmark builds its own store over the same
        // FileSystem.
        store.Save();
    }
    ~Rig() { std::filesystem::remove_all(Folder); }
};

void BM_PrefsLoad80000Keys(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) {
        // A new store each iteration keeps values held by the previous one from being reused. Key3
        // is an int key, since 3 % 3 is 0.
        FilePrefsStore store(rig.Files);
        benchmark::DoNotOptimize(store.GetInt("Key3", 0));
    }
    state.SetLabel("target: under 200 ms");
}
BENCHMARK(BM_PrefsLoad80000Keys)->Unit(benchmark::kMillisecond);

void BM_PrefsSave80000Keys(benchmark::State& state) {
    Rig rig;
    FilePrefsStore store(rig.Files);
    for (auto _ : state) store.Save();
    state.SetLabel("target: under 500 ms");
}
BENCHMARK(BM_PrefsSave80000Keys)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
