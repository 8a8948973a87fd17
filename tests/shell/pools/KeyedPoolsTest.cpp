/*
 * Tests pools chosen by key, where each key leads to a template and gets its own pool. Most tests
 * go through a rack component whose bindings pair ids with templates; one drives the storage
 * directly with int keys and a counting lookup. Pools are made on the first Get of a key and kept,
 * so later Gets return the same pool.
 */
#include <gtest/gtest.h>

#include "tests/shell/pools/PoolsFixture.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "shell/pools/KeyedObjectPoolsStorage.hpp"
#include "shell/pools/KeyedObjectPoolsStorageExtension.hpp"

using namespace PoolsTest;
using Brackwell::Utils::Pools::KeyedObjectPoolsStorage;
using Brackwell::Utils::Pools::TemplateBinding;
namespace KeyedObjectPoolsStorageExtension = Brackwell::Utils::Pools::KeyedObjectPoolsStorageExtension;

namespace {

// The parse result is dereferenced unchecked, so these literals must stay valid guids. The third
// one is deliberately left out of the rack's bindings.
const Guid CrateGuid = *Guid::TryParse("6a4f0b0e-2f1c-4d0e-9a51-3c2b7d9e1f01");
const Guid BarrelGuid = *Guid::TryParse("6a4f0b0e-2f1c-4d0e-9a51-3c2b7d9e1f02");
const Guid MissingGuid = *Guid::TryParse("6a4f0b0e-2f1c-4d0e-9a51-3c2b7d9e1f03");

class KeyedPoolsTest : public PoolsTest::PoolsTest {
protected:
    void SetUp() override {
        // The base setup must run first: it loads the scene and makes the crate template that the
        // bindings below refer to.
        PoolsTest::SetUp();
        barrelTemplate = &engine.CreateTemplate("Barrel");
        rackObject = &engine.CreateObject("Rack");
        rack = &rackObject->AddComponent<CargoRack>();
        // The bindings are assigned by field name, so renaming that field breaks this setup at run
        // time and not at compile time.
        SetField(*rack, "Bindings",
                 std::vector<TemplateBinding<CargoKey>>{
                     TemplateBinding<CargoKey>{crateId, TemplateRef("Crate", *crateTemplate)},
                     TemplateBinding<CargoKey>{barrelId, TemplateRef("Barrel", *barrelTemplate)}});
    }

    CargoKey crateId = std::make_shared<CargoId>(CrateGuid);
    CargoKey barrelId = std::make_shared<CargoId>(BarrelGuid);
    GameObject* barrelTemplate = nullptr;
    GameObject* rackObject = nullptr;
    CargoRack* rack = nullptr;
};

TEST_F(KeyedPoolsTest, EachKeyGetsItsOwnPoolOfItsBoundTemplate) {
    GameObject& crate = KeyedObjectPoolsStorageExtension::Pop(*rack, crateId, true);
    GameObject& barrel = KeyedObjectPoolsStorageExtension::Pop(*rack, barrelId, true);
    // The crate template carries a Crate component and the barrel template is bare, so this
    // component tells which template an instance was copied from.
    EXPECT_NE(crate.GetComponent<Crate>(), nullptr);
    EXPECT_EQ(barrel.GetComponent<Crate>(), nullptr);
    EXPECT_EQ(crate.Parent(), rackObject);
    EXPECT_EQ(crate.GetComponent<Crate>()->Injections.size(), 1u);

    KeyedObjectPoolsStorageExtension::Push(*rack, crateId, crate);
    KeyedObjectPoolsStorageExtension::Push(*rack, barrelId, barrel);
    // Both objects were pushed back through the extension. Getting the same ones from the rack's
    // own pools shows that both routes share pools and that the keys were not crossed.
    EXPECT_EQ(&rack->Get(crateId).Pop(true), &crate);
    EXPECT_EQ(&rack->Get(barrelId).Pop(true), &barrel);
}

TEST_F(KeyedPoolsTest, KeysWithTheSameGuidShareAPool) {
    GameObject& crate = rack->Get(crateId).Pop(true);
    rack->Get(crateId).Push(crate);
    // A separate id object with an equal guid: keys must compare by guid, because ids loaded in
    // different places need not be the same pointer.
    CargoKey sameGuid = std::make_shared<CargoId>(CrateGuid);
    EXPECT_EQ(&rack->Get(sameGuid), &rack->Get(crateId));
    EXPECT_EQ(&rack->Get(sameGuid).Pop(true), &crate);
}

TEST_F(KeyedPoolsTest, AKeyWithoutBindingFailsWithItsTextEveryTime) {
    CargoKey missing = std::make_shared<CargoId>(MissingGuid);
    // The second attempt shows that the first failure left no half-made entry behind that would
    // change the outcome.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(::testing::Message() << "attempt " << attempt);
        try {
            rack->Get(missing);
            FAIL() << "expected KeyNotFound";
        } catch (const KeyNotFound& e) {
            EXPECT_EQ(std::string(e.what()), "Can't find " + MissingGuid.ToString() + " binding");
        }
    }
    // A null key is reported like an unbound one and is not dereferenced.
    EXPECT_THROW(rack->Get(nullptr), KeyNotFound);
}

TEST_F(KeyedPoolsTest, StorageAsksItsLookupOncePerKeyAndNotAfterAFailure) {
    int lookups = 0;
    KeyedObjectPoolsStorage<int> storage(*shelf, [&](const int& key) -> GameObject& {
        ++lookups;
        if (key != 1) throw KeyNotFound("Can't find " + std::to_string(key) + " binding");
        return *crateTemplate;
    });
    // The second Get finds the pool made by the first, so the lookup runs once for the two calls.
    EXPECT_EQ(&storage.Get(1), &storage.Get(1));
    EXPECT_EQ(lookups, 1);
    EXPECT_THROW(storage.Get(2), KeyNotFound);
    EXPECT_THROW(storage.Get(2), KeyNotFound);
    // One lookup for key 1 plus two failed ones for key 2 makes 3.
    EXPECT_EQ(lookups, 3) << "a failed lookup makes no pool, so it is asked again";
    EXPECT_EQ(storage.PoolCount(), 1u);
}

TEST_F(KeyedPoolsTest, ACopiedRackHasTheBindingsButNoInstancesOfTheOriginal) {
    GameObject& crate = rack->Get(crateId).Pop(true);
    // Leaves a free instance in the original's pool. If the copy shared that pool, its Pop would
    // return this crate.
    rack->Get(crateId).Push(crate);
    GameObject& copy = Instantiate(*rackObject);
    CargoRack& copiedRack = *copy.GetComponent<CargoRack>();
    GameObject& fromCopy = copiedRack.Get(crateId).Pop(true);
    EXPECT_NE(&fromCopy, &crate);
    // The copied rack makes instances under its own object, not under the original's.
    EXPECT_EQ(fromCopy.Parent(), &copy);
}

} // namespace
