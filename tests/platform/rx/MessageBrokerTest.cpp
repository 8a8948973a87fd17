/*
 * Checks that MessageBroker hands a published message to the receivers of its type, in the order
 * they subscribed, and that an exception from one reaches the publisher.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/rx/MessageBroker.hpp"

using namespace Brackwell::Platform;

namespace {
struct BaseMessage {
    int Value = 0;
};
// Has no members of its own but converts to BaseMessage, so a broker that matched by conversion
// would wrongly call the base receiver too.
struct DerivedMessage : BaseMessage {};
} // namespace

TEST(MessageBroker, DeliversByExactType) {
    MessageBroker broker;
    std::vector<std::string> seen;
    auto a = broker.Receive<BaseMessage>().Subscribe([&](const BaseMessage& m) { seen.push_back("base" + std::to_string(m.Value)); });
    auto b = broker.Receive<DerivedMessage>().Subscribe(
        [&](const DerivedMessage& m) { seen.push_back("derived" + std::to_string(m.Value)); });
    DerivedMessage derived;
    derived.Value = 2;
    broker.Publish(derived);
    // Adds "base1" only; the derived message before it added "derived2" and no "base2".
    broker.Publish(BaseMessage{1});
    broker.Publish(7); // nobody receives ints: nothing happens
    EXPECT_EQ(seen, (std::vector<std::string>{"derived2", "base1"}));
}

TEST(MessageBroker, DeliversInSubscriptionOrderAndAThrowStopsLaterReceivers) {
    MessageBroker broker;
    std::vector<int> seen;
    auto a = broker.Receive<int>().Subscribe([&](int v) { seen.push_back(1); });
    auto b = broker.Receive<int>().Subscribe([&](int v) {
        // Throws before noting its tag, so publishing 0 leaves {1}: the second receiver notes
        // nothing and the third isn't reached.
        if (v == 0) throw std::runtime_error("refused");
        seen.push_back(2);
    });
    auto c = broker.Receive<int>().Subscribe([&](int) { seen.push_back(3); });
    EXPECT_THROW(broker.Publish(0), std::runtime_error);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    seen.clear();
    broker.Publish(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    b.Dispose();
    seen.clear();
    broker.Publish(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
}
