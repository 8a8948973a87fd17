/*
 * Checks a service that keeps the sum of departure counts stored per area in the save data. Each
 * area's count sits in a component found through the area's id. The service sums them on Run,
 * follows later changes and stops at Dispose; before Run the sum reads 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/shell/persistence/SaveRig.hpp"
#include "shell/persistence/DeparturesStartedPersistentComponent.hpp"
#include "shell/startup/TotalDeparturesStartedService.hpp"

using namespace Brackwell;
using Dockmere::Departures::TotalDeparturesStartedService;
using Dockmere::Level::LevelObjectPersistenceId;
using Dockmere::Persistence::DeparturesStartedPersistentComponent;
using Utils::Persistence::PersistenceService;
using Utils::Persistence::PersistenceServiceExtension;

TEST(TotalDeparturesStartedService, SumsEveryListedAreaIncludingOnesNeverSavedAndFollowsChanges) {
    SaveRig rig;
    auto persistence = std::make_shared<PersistenceService>(rig.Launch());
    auto north = LevelObjectPersistenceId::Create("NorthArea", Platform::Guid::NewGuid());
    auto south = LevelObjectPersistenceId::Create("SouthArea", Platform::Guid::NewGuid());
    // Only north has a stored count when the service is created. South first gets its component
    // after Run, so the service has to pick up one that appears later.
    PersistenceServiceExtension::GetOrAddComponent<DeparturesStartedPersistentComponent>(*persistence, north)->SetValue(3);

    TotalDeparturesStartedService service(persistence, {north, south});
    std::vector<int> seen;
    auto sub = service.CountProp().AsObservable().Subscribe([&](const int& v) { seen.push_back(v); });
    // Subscribing delivers the current value at once, hence the single 0.
    EXPECT_EQ(seen, (std::vector<int>{0})) << "nothing is summed before Run";
    service.Run();
    EXPECT_EQ(service.CountProp().Value(), 3) << "a locked area that was never saved counts 0";
    PersistenceServiceExtension::GetOrAddComponent<DeparturesStartedPersistentComponent>(*persistence, south)->SetValue(2);
    EXPECT_EQ(service.CountProp().Value(), 5);
    service.Dispose();
    // A service still following the counts would now show 10 + 2 = 12.
    PersistenceServiceExtension::GetOrAddComponent<DeparturesStartedPersistentComponent>(*persistence, north)->SetValue(10);
    EXPECT_EQ(service.CountProp().Value(), 5) << "a disposed service stops following the counts";
}

TEST(TotalDeparturesStartedService, WithNoAreasTheCountStaysZero) {
    SaveRig rig;
    TotalDeparturesStartedService service(std::make_shared<PersistenceService>(rig.Launch()), {});
    service.Run();
    EXPECT_EQ(service.CountProp().Value(), 0);
}
