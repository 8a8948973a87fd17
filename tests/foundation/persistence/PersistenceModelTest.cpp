/*
 * Exercises the persistence model from the bottom up: ids compared by GUID, objects holding
 * component bindings, the service that finds objects by id, and the helpers that reach components
 * through it. An in-memory storage stands behind the service, so tests can inspect the stored list
 * directly. The last test covers reading a JSON number into a narrower type. Lookups by id compare
 * GUIDs and not pointers, which is why tests pass freshly made ids.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/foundation/persistence/TestComponents.hpp"
#include "foundation/persistence/IdAssetFactory.hpp"
#include "foundation/persistence/JsonValueReader.hpp"
#include "foundation/persistence/PersistenceService.hpp"
#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "platform/core/Log.hpp"

using namespace Brackwell::Utils::Persistence;
using Brackwell::Platform::Guid;
using Brackwell::Platform::LogCapture;
using Brackwell::Platform::LogLevel;
using namespace TestKinds;

namespace {

constexpr const char* GuidA = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr const char* GuidB = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

// Adds nothing to its base, so it differs from PersistenceId in type alone.
class OtherKindId : public PersistenceId {};

// Returns a new object on each call, so two ids from one text are equal but not identical.
std::shared_ptr<PersistenceId> Id(const char* text) { return PersistenceId::CreateWithGuidString(text); }

// A storage already loaded, in memory.
class MemoryStorage : public IPersistenceStorageService {
public:
    void Init() override {}
    void Save() override {}
    void Reset() override {}
    void Pause() override {}
    // Shares ownership with the caller, so a test may keep using an object after adding it.
    void Add(std::shared_ptr<PersistentObject> obj) override { Objects.push_back(std::move(obj)); }
    const std::vector<std::shared_ptr<PersistentObject>>& GetAll() const override { return Objects; }
    // Public so that tests can check the order and count of stored objects without going through
    // the service.
    std::vector<std::shared_ptr<PersistentObject>> Objects;
};

} // namespace

TEST(ScriptableIdTest, EqualityIsByGuidAndTheObjectFormAlsoComparesKinds) {
    auto a = Id(GuidA);
    auto sameGuid = Id(GuidA);
    auto other = Id(GuidB);
    auto otherKind = std::make_shared<OtherKindId>();
    // Same GUID in a different class, which separates the two comparisons below.
    otherKind->SetGuid(a->Guid());

    EXPECT_TRUE(a->Equals(sameGuid.get())) << "two assets with one GUID are the same id";
    EXPECT_FALSE(a->Equals(other.get()));
    EXPECT_FALSE(a->Equals(nullptr));
    EXPECT_TRUE(a->Equals(otherKind.get())) << "the typed form ignores kinds";
    EXPECT_FALSE(a->EqualsSameKind(otherKind.get())) << "the object form does not";
    EXPECT_TRUE(a->EqualsSameKind(sameGuid.get()));
    EXPECT_FALSE(a->EqualsSameKind(nullptr));
    // Ids that are equal must hash alike, or a hashed container would miss one when given the
    // other.
    EXPECT_EQ(a->GetHashCode(), sameGuid->GetHashCode());
}

TEST(ScriptableIdTest, FileTextsBecomeCanonicalOrStayAsTheyWere) {
    struct Case {
        const char* Text;
        std::string ExpectedGuid;
        std::string ExpectedText;
    };
    // Upper case, braces and missing dashes are accepted and rewritten to the one canonical form.
    // A text that does not parse leaves the zero GUID but is kept as it was, so it is not lost.
    const Case cases[] = {
        {"0F8FAD5B-D9CB-469F-A165-70867728950E", GuidA, GuidA},
        {"{0f8fad5bd9cb469fa16570867728950e}", GuidA, GuidA},
        {"not-a-guid", Guid().ToString(), "not-a-guid"},
        {"", Guid().ToString(), ""},
    };
    for (const auto& c : cases) {
        auto id = PersistenceId::CreateWithGuidString(c.Text);
        EXPECT_EQ(id->Guid().ToString(), c.ExpectedGuid) << c.Text;
        EXPECT_EQ(id->ToString(), c.ExpectedText) << c.Text;
    }
}

TEST(ScriptableIdTest, AssetLoadingParsesOrWarnsAndStoringFillsAnEmptyGuid) {
    PersistenceId asset;
    // Setting the text alone is not the whole load: OnAfterDeserialize turns it into the GUID.
    asset.SetStringValue(GuidB);
    asset.OnAfterDeserialize();
    EXPECT_EQ(asset.Guid().ToString(), GuidB);

    // Captures from here on, so the warning found below belongs to the failed parse.
    LogCapture log;
    asset.SetStringValue("garbage");
    asset.OnAfterDeserialize();
    EXPECT_EQ(asset.Guid().ToString(), GuidB) << "a failed parse keeps the previous GUID";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[ScriptableId] ScriptableId deserialization failed."));

    PersistenceId fresh;
    // Storing an asset without a GUID gives it a new one and updates its text to match.
    fresh.OnBeforeSerialize();
    EXPECT_FALSE(fresh.Guid().IsEmpty());
    EXPECT_EQ(fresh.ToString(), fresh.Guid().ToString());
    const Guid kept = fresh.Guid();
    // A second store must not generate again, because saved data refers to the first GUID.
    fresh.OnBeforeSerialize();
    EXPECT_EQ(fresh.Guid(), kept) << "an asset with a GUID keeps it";
}

TEST(IdAssetFactoryTest, RejectsTextsThatAreNoGuidOrTheZeroGuidNamingTheAsset) {
    EXPECT_EQ(IdAssetFactory::Create<PersistenceId>("Wallet", GuidA)->ToString(), GuidA);
    // Empty, unreadable, well-formed but zero, and one digit short in the last group. The zero
    // GUID parses, yet it is refused because it stands for "no id".
    for (const char* text : {"", "xyz", "00000000-0000-0000-0000-000000000000", "0f8fad5b-d9cb-469f-a165-70867728950"}) {
        try {
            (void)IdAssetFactory::Create<OtherKindId>("Gate_Id", text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const Brackwell::Platform::FormatError& e) {
            // The asset name in the message points to the asset that has to be corrected.
            EXPECT_NE(std::string(e.what()).find("Gate_Id"), std::string::npos) << e.what();
        }
    }
}

TEST(PersistentObjectTest, LookupsTakeTheFirstMatchIncludingDerivedKinds) {
    PersistentObject obj(Id(GuidA));
    // On an empty object FirstOrDefault gives null, while First throws.
    EXPECT_EQ(obj.FirstOrDefault<Counter>(), nullptr);
    EXPECT_THROW((void)obj.First<Counter>(), Brackwell::Platform::InvalidOperation);
    EXPECT_FALSE(obj.Any<Counter>([](const Counter&) { return true; }));

    // Added first on purpose: lookups go by position, so this derived component comes ahead of the
    // plain ones.
    auto special = obj.Add<SpecialCounter>();
    auto first = obj.Add<Counter>();
    auto second = obj.Add<Counter>();
    first->Value = 1;
    second->Value = 2;

    EXPECT_EQ(obj.Bindings().size(), 3u) << "Add adds even when the kind is there";
    EXPECT_EQ(obj.First<Counter>(), special) << "a derived kind matches its base";
    EXPECT_EQ(obj.GetOrAdd<SpecialCounter>(), special);
    // The counter holding 2 is third in the list. Any tests the predicate on the first match and
    // does not search on.
    EXPECT_FALSE(obj.Any<Counter>([](const Counter& c) { return c.Value == 2; })) << "only the first is asked";
    std::shared_ptr<Unlock> none;
    EXPECT_FALSE(obj.TryGetFirst(none));
    EXPECT_EQ(none, nullptr);

    // A binding may have no component. Lookups and removal have to step over it without
    // dereferencing it.
    obj.Bindings().push_back(ComponentBinding{"missing", nullptr});
    obj.RemoveAllOf<Counter>();
    ASSERT_EQ(obj.Bindings().size(), 1u) << "every Counter goes, the empty binding stays";
    EXPECT_EQ(obj.Bindings()[0].Component, nullptr);
    EXPECT_FALSE(obj.Has<Counter>());
    // With the counters removed, this has to create a new one.
    EXPECT_NE(obj.GetOrAdd<Counter>(), nullptr);
}

TEST(PersistenceServiceTest, FindsByGuidCreatesOnceAndReportsMissingObjects) {
    auto storage = std::make_shared<MemoryStorage>();
    // Placed in the storage so that a null id has something it could wrongly match.
    storage->Add(std::make_shared<PersistentObject>()); // no id
    PersistenceService service(storage);
    std::shared_ptr<PersistentObject> found;

    EXPECT_FALSE(service.TryGet(nullptr, found)) << "a null id finds nothing, not the object without one";
    EXPECT_EQ(found, nullptr);

    auto created = service.Create(Id(GuidA));
    EXPECT_EQ(storage->Objects.back(), created) << "appended at the end";
    // The id is built anew, so a match by pointer would fail here.
    EXPECT_TRUE(service.TryGet(Id(GuidA), found)) << "a different id object with the same GUID";
    EXPECT_EQ(found, created);
    // GUIDs stay unique in the storage: a second Create for the same one throws and does not
    // return the existing object.
    EXPECT_THROW((void)service.Create(Id(GuidA)), Brackwell::Platform::InvalidOperation);

    try {
        (void)PersistenceServiceExtension::Get(service, Id(GuidB));
        ADD_FAILURE() << "Get of a missing id returned";
    } catch (const Brackwell::Platform::ArgumentOutOfRange& e) {
        // The error carries the parameter name and the id that was searched for, so the caller can
        // report which object is missing.
        EXPECT_EQ(e.Param(), "id");
        EXPECT_EQ(e.ActualValue(), GuidB);
        EXPECT_STREQ(e.what(), "Not found.");
    }
    // A missing component raises a different error type than a missing object.
    EXPECT_THROW((void)PersistenceServiceExtension::FirstComponent<Counter>(service, Id(GuidA)),
                 Brackwell::Platform::InvalidOperation)
        << "the object is there, the component is not";
}

TEST(PersistenceServiceTest, ComponentHelpersCreateOnlyWhenAskedTo) {
    auto storage = std::make_shared<MemoryStorage>();
    PersistenceService service(storage);
    std::shared_ptr<Counter> counter;

    // Neither the object nor the component exists yet, and a failed query must leave it so.
    EXPECT_FALSE(PersistenceServiceExtension::TryGetComponent(service, Id(GuidA), counter));
    EXPECT_TRUE(storage->Objects.empty()) << "TryGetComponent creates nothing";
    EXPECT_FALSE(PersistenceServiceExtension::Has(service, Id(GuidA)));

    // Creates both missing parts, the stored object and its component.
    auto made = PersistenceServiceExtension::GetOrAddComponent<Counter>(service, Id(GuidA));
    made->Value = 7;
    EXPECT_EQ(storage->Objects.size(), 1u);
    // The second call returns the same component. A new one would lose the value 7 set above.
    EXPECT_EQ(PersistenceServiceExtension::GetOrAddComponent<Counter>(service, Id(GuidA)), made);
    EXPECT_TRUE(PersistenceServiceExtension::TryGetComponent(service, Id(GuidA), counter));
    EXPECT_EQ(counter->Value, 7);
    EXPECT_EQ(PersistenceServiceExtension::FirstComponent<Counter>(service, Id(GuidA)), made);
    EXPECT_EQ(storage->Objects.size(), 1u);
}

namespace {

TEST(JsonValueReaderTest, AFractionPastTheFloatRangeIsLeftOutNotCast) {
    // Problems are collected here and not thrown, so one bad member need not stop the reading of
    // the others.
    JsonReadIssues issues;
    float value = 4.0f;
    // 1e300 is valid JSON and fits a double, but the largest float is about 3.4e38.
    EXPECT_FALSE(ReadJsonValueOrLeaveOut(nlohmann::ordered_json::parse("1e300"), value, "Speed", issues));
    EXPECT_FLOAT_EQ(value, 4.0f) << "the member keeps what it held";
    ASSERT_EQ(issues.Messages.size(), 1u);
    EXPECT_EQ(issues.Messages[0], "'Speed' is out of range (1e+300)");
    EXPECT_TRUE(ReadJsonValueOrLeaveOut(nlohmann::ordered_json::parse("-2.5"), value, "Speed", issues));
    EXPECT_FLOAT_EQ(value, -2.5f);
    // The same number is accepted for a double, so the range check follows the target type.
    double wide = 0.0;
    EXPECT_TRUE(ReadJsonValueOrLeaveOut(nlohmann::ordered_json::parse("1e300"), wide, "Range", issues));
    EXPECT_DOUBLE_EQ(wide, 1e300);
}

} // namespace
