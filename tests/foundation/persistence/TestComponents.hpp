// Small saved component kinds shaped like the game's, and a storage rig over a
// fresh folder that knows them.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "foundation/persistence/IShouldSerialize.hpp"
#include "foundation/persistence/LocalPersistenceStorageService.hpp"
#include "foundation/persistence/PersistentComponentRegistry.hpp"
#include "platform/io/FileSystem.hpp"
#include "tests/platform/io/TempFolderFixture.hpp"

namespace TestKinds {

using namespace Brackwell::Utils::Persistence;

struct Counter : PersistentComponent {
    int Value = 0;
};
// Adds no field of its own, so &SpecialCounter::Value has the type int Counter::* and the
// registration below relies on Register accepting a pointer to an inherited member.
struct SpecialCounter : Counter {};
// Asks to be saved when either field has left its default: Value 0 with WasUnlockedOnce true still
// gives true.
struct Unlock : PersistentComponent, IShouldSerialize {
    int Value = 0;
    bool WasUnlockedOnce = false;
    bool ShouldSerialize() const override { return Value != 0 || WasUnlockedOnce; }
};
// The map shares its type's name, which C++ allows only while the type declares no constructor. An
// empty map makes ShouldSerialize answer false.
struct Levels : PersistentComponent, IShouldSerialize {
    std::map<std::string, int> Levels;
    bool ShouldSerialize() const override { return !Levels.empty(); }
};
struct Quest : PersistentComponent {
    int QuestContainerIndex = 0;
    int QuestIndex = 0;
    int State = 0;
    int Amount = 0;
};
// Known to no registry.
struct Stray : PersistentComponent {};

inline constexpr const char* Namespace = "Brackwell.Test.Saved";

// Builds a new registry on each call. Names and members are paired by hand, so a field added to a
// kind above needs its own PersistentMember here.
inline std::shared_ptr<PersistentComponentRegistry> MakeRegistry() {
    auto registry = std::make_shared<PersistentComponentRegistry>();
    registry->Register<Counter>("Brackwell.Test.Saved.Counter", PersistentMember("Value", &Counter::Value));
    registry->Register<SpecialCounter>("Brackwell.Test.Saved.SpecialCounter", PersistentMember("Value", &SpecialCounter::Value));
    registry->Register<Unlock>("Brackwell.Test.Saved.Unlock", PersistentMember("Value", &Unlock::Value),
                               PersistentMember("WasUnlockedOnce", &Unlock::WasUnlockedOnce));
    registry->Register<Levels>("Brackwell.Test.Saved.Levels", PersistentMember("Levels", &Levels::Levels));
    registry->Register<Quest>("Brackwell.Test.Saved.Quest", PersistentMember("QuestContainerIndex", &Quest::QuestContainerIndex),
                              PersistentMember("QuestIndex", &Quest::QuestIndex), PersistentMember("State", &Quest::State),
                              PersistentMember("Amount", &Quest::Amount));
    return registry;
}

} // namespace TestKinds

// Folder must stay the first member: Files and File take its path in their initialisers, and
// members are destroyed in reverse order, so Folder goes last.
struct StorageRig {
    TempFolder Folder;
    std::shared_ptr<Brackwell::Platform::FileSystem> Files =
        std::make_shared<Brackwell::Platform::FileSystem>(Brackwell::Platform::FileSystemSettings{Folder.Path(), {}});
    std::filesystem::path File = Folder.Path() / "save.json";

    // Each call gives a separate service with its own registry over the same File and Files, so
    // two calls on one rig can stand for a save and a later restart.
    std::shared_ptr<Brackwell::Utils::Persistence::LocalPersistenceStorageService> Make() const {
        return std::make_shared<Brackwell::Utils::Persistence::LocalPersistenceStorageService>(
            File, TestKinds::Namespace, Brackwell::Utils::Persistence::PersistentComponentLookup{TestKinds::MakeRegistry()}, Files);
    }
};
