// The carry assistants' view of the level's senders: which senders in play
// hand out a product, how many they hold and where assistants stand, as the
// registry, the senders' counts and their standing places change between
// questions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/assistants/AssistantSenderPlaces.hpp"
#include "level/assistants/LevelAssistantLevel.hpp"
#include "tests/level/stations/StationFixture.hpp"
#include "world/queues/LooseQueue.hpp"

namespace Brackwell::Dockmere::Level::Testing {
namespace {

using Gameplay::Assistants::AssistantSupply;
using ::Brackwell::Utils::Queue::LooseQueue;

class LevelAssistantLevelTest : public StationFixture {
protected:
    // A sender of `product` whose standing places are a child of it.
    SenderRig MakeServedSender(const std::string& name, float x, ProductRef product, int stock, int guid) {
        auto rig = MakeSender(name, {x, 0, 0}, LevelObjectPersistenceId::Create(name, TestGuid(guid)), product, stock);
        queues[name] = &engine.CreateObject("Places", &rig.Sender->GetGameObject()).AddComponent<LooseQueue>();
        return rig;
    }
    // "name:amount" per supply, the queue checked against the one made for it;
    // whether there is any supply is checked against the list.
    std::vector<std::string> SuppliesOf(const ProductRef& product) {
        std::vector<std::string> out;
        for (const AssistantSupply& supply : assistantLevel.GetSuppliesOf(product)) {
            std::string name = "?";
            for (const auto& [sender, queue] : queues)
                if (supply.Queue.Get() == queue) name = sender;
            EXPECT_TRUE(Gameplay::Assistants::SameProduct(supply.Product, product));
            out.push_back(name + ":" + std::to_string(supply.Amount));
        }
        EXPECT_EQ(assistantLevel.HasSupplyOf(product), !out.empty()) << "the quick answer agrees with the list";
        return out;
    }
    void Unregister(ProductSender& sender) {
        std::erase_if(level->Registered, [&](const auto& h) { return h.Get() == &sender; });
    }

    LevelAssistantLevel assistantLevel{level, nullptr};
    std::map<std::string, LooseQueue*> queues;
};

using Names = std::vector<std::string>;

TEST_F(LevelAssistantLevelTest, ListsTheSendersOfAProductInRegistrationOrderWithTheirCountsNow) {
    auto first = MakeServedSender("FirstPrinter", 0, pass, 3, 100);
    MakeServedSender("Fishmonger", 10, fish, 2, 101);
    MakeServedSender("SecondPrinter", 20, pass, 0, 102);
    // Without standing places a sender serves no assistant.
    MakeSender("BarePrinter", {30, 0, 0}, LevelObjectPersistenceId::Create("BarePrinter", TestGuid(103)), pass, 5);

    EXPECT_EQ(SuppliesOf(pass), (Names{"FirstPrinter:3", "SecondPrinter:0"}));
    EXPECT_EQ(SuppliesOf(fish), (Names{"Fishmonger:2"}));
    EXPECT_EQ(SuppliesOf(luggage), Names{});
    EXPECT_EQ(SuppliesOf(nullptr), Names{});

    first.Sender->AddNotCommonProduct(2);
    EXPECT_EQ(SuppliesOf(pass), (Names{"FirstPrinter:5", "SecondPrinter:0"})) << "the count as it is at the question";
}

TEST_F(LevelAssistantLevelTest, FollowsTheRegistryAsSendersComeIntoPlayLeaveItOrAreDestroyed) {
    auto first = MakeServedSender("FirstPrinter", 0, pass, 1, 100);
    EXPECT_EQ(SuppliesOf(pass), (Names{"FirstPrinter:1"}));

    auto second = MakeServedSender("SecondPrinter", 10, pass, 2, 101);
    EXPECT_EQ(SuppliesOf(pass), (Names{"FirstPrinter:1", "SecondPrinter:2"})) << "a sender brought into play counts at once";

    Unregister(*first.Sender);
    EXPECT_EQ(SuppliesOf(pass), (Names{"SecondPrinter:2"})) << "a sender out of the registry no longer counts";
    level->Registered.emplace_back(static_cast<ILevelObjectBehaviour*>(first.Sender));
    EXPECT_EQ(SuppliesOf(pass), (Names{"SecondPrinter:2", "FirstPrinter:1"})) << "back in, in its new place in the order";

    // One leaves and another comes in between two questions: as many as before.
    Unregister(*second.Sender);
    MakeServedSender("ThirdPrinter", 20, pass, 3, 102);
    EXPECT_EQ(SuppliesOf(pass), (Names{"FirstPrinter:1", "ThirdPrinter:3"}));

    Platform::Destroy(first.Sender->GetGameObject());
    engine.Step(Dt);
    EXPECT_EQ(SuppliesOf(pass), (Names{"ThirdPrinter:3"})) << "a destroyed sender is gone though still listed";
}

TEST_F(LevelAssistantLevelTest, FindsStandingPlacesAsTheyAreNowAmongChildrenOrInPlacesObjects) {
    MakeServedSender("Printer", 0, pass, 1, 100);
    auto lonely = MakeSender("LonelyPrinter", {10, 0, 0}, LevelObjectPersistenceId::Create("LonelyPrinter", TestGuid(101)), pass, 4);

    queues["Printer"]->GetGameObject().SetActive(false);
    EXPECT_EQ(SuppliesOf(pass), Names{}) << "inactive places serve nobody";
    queues["Printer"]->GetGameObject().SetActive(true);
    EXPECT_EQ(SuppliesOf(pass), (Names{"Printer:1"}));

    // Places of their own, registered like any level object.
    auto& placesObject = engine.CreateObject("LonelyPlaces");
    auto& placesQueue = placesObject.AddComponent<LooseQueue>();
    auto& places = placesObject.AddComponent<AssistantSenderPlaces>();
    Platform::SetField(places, "Sender", Platform::Handle<ProductSender>(lonely.Sender));
    queues["LonelyPrinter"] = &placesQueue;
    EXPECT_EQ(SuppliesOf(pass), (Names{"Printer:1"})) << "places not in play yet";
    Start(places);
    EXPECT_EQ(SuppliesOf(pass), (Names{"Printer:1", "LonelyPrinter:4"}));
    Platform::Destroy(placesObject);
    engine.Step(Dt);
    EXPECT_EQ(SuppliesOf(pass), (Names{"Printer:1"})) << "destroyed places serve nobody";
}

} // namespace
} // namespace Brackwell::Dockmere::Level::Testing
