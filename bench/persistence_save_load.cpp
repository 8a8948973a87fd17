// Save and load of a file with 1,000 saved objects; figures only.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "foundation/persistence/LocalPersistenceStorageService.hpp"
#include "foundation/persistence/PersistentComponentRegistry.hpp"
#include "platform/core/Log.hpp"
#include "platform/io/FileSystem.hpp"

using namespace Brackwell::Utils::Persistence;

namespace {

// Times saving, loading and serialising a store of 1,000 objects, each with two small components.
// Rig supplies a temporary folder, a component registry and storage services that share one save
// file. The benchmarks start from MakeFilled, which writes that file, so the load case has
// something to read.
struct BenchCount : PersistentComponent {
    int Value = 0;
};
struct BenchUnlock : PersistentComponent {
    int Value = 0;
    bool WasUnlockedOnce = false;
};

// Declare a Rig before the services made from it: locals are destroyed in reverse, so the services
// go before the folder is deleted.
struct Rig {
    std::filesystem::path Folder;
    std::shared_ptr<Brackwell::Platform::FileSystem> Files;
    PersistentComponentLookup Lookup;

    Rig() {
        // mkdtemp overwrites the six X's in place, so it needs a writable string; the unique name
        // keeps concurrent runs apart.
        std::string tmpl = (std::filesystem::temp_directory_path() / "dockmere-bench-XXXXXX").string();
        Folder = ::mkdtemp(tmpl.data());
        Files = std::make_shared<Brackwell::Platform::FileSystem>(Brackwell::Platform::FileSystemSettings{Folder, {}});
        auto registry = std::make_shared<PersistentComponentRegistry>();
        registry->Register<BenchCount>("Bench.BenchCount", PersistentMember("Value", &BenchCount::Value));
        registry->Register<BenchUnlock>("Bench.BenchUnlock", PersistentMember("Value", &BenchUnlock::Value),
                                        PersistentMember("WasUnlockedOnce", &BenchUnlock::WasUnlockedOnce));
        Lookup = {registry};
    }
    ~Rig() { std::filesystem::remove_all(Folder); }

    // The service comes back without Init; callers run that themselves, which lets the load case
    // time it.
    std::shared_ptr<LocalPersistenceStorageService> Make() const {
        return std::make_shared<LocalPersistenceStorageService>(Folder / "save.json", "Bench", Lookup, Files);
    }

    std::shared_ptr<LocalPersistenceStorageService> MakeFilled() const {
        // An earlier save is removed so that Init starts without one and the count stays at 1,000;
        // a missing file is no error here.
        std::filesystem::remove(Folder / "save.json");
        auto storage = Make();
        storage->Init();
        for (int i = 0; i < 1000; ++i) {
            // A new Guid per object keeps the ids distinct.
            auto obj = std::make_shared<PersistentObject>(PersistenceId::CreateWithGuid(Brackwell::Platform::Guid::NewGuid()));
            obj->Add<BenchCount>()->Value = i;
            // Values cycle through 0 to 6, so object 10 gets 3.
            obj->Add<BenchUnlock>()->Value = i % 7;
            storage->Add(obj);
        }
        storage->Save();
        return storage;
    }
};

void BM_Save1000Objects(benchmark::State& state) {
    Rig rig;
    auto storage = rig.MakeFilled();
    for (auto _ : state) storage->Save();
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(rig.Folder / "save.json"));
}
BENCHMARK(BM_Save1000Objects)->Unit(benchmark::kMillisecond);

void BM_Load1000Objects(benchmark::State& state) {
    Rig rig;
    rig.MakeFilled();
    for (auto _ : state) {
        // A new service per iteration keeps objects from an earlier load out of this one; its
        // construction and destruction are timed along with Init.
        auto storage = rig.Make();
        storage->Init();
        benchmark::DoNotOptimize(storage->GetAll().size());
    }
}
BENCHMARK(BM_Load1000Objects)->Unit(benchmark::kMillisecond);

void BM_Serialize1000Objects(benchmark::State& state) {
    Rig rig;
    auto storage = rig.MakeFilled();
    // Serialises the objects in memory without calling Save, so comparing this with the save case
    // shows what the rest of a save costs.
    for (auto _ : state) benchmark::DoNotOptimize(storage->Serialize(storage->GetAll()));
}
BENCHMARK(BM_Serialize1000Objects)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
