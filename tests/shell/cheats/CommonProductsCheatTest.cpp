/*
 * Drives the money cheat the way a person at the debug panel would, by editing the amount field
 * and pressing the button, then reads the balance straight from the fixture's wallet. The wallet
 * must be initialised before a press can succeed, and the cheat must have run before the panel
 * knows its field and button. The remaining tests follow the cheat's life at both ends: a
 * container that cannot build it, and a button callback that outlives it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <optional>

#include "platform/core/Exceptions.hpp"
#include "platform/di/Container.hpp"
#include "tests/shell/cheats/CheatsFixture.hpp"

using namespace Brackwell::Dockmere::Cheats;
using namespace Brackwell::Dockmere::Cheats::Testing;
using namespace Brackwell::Platform;

namespace {

using CommonProductsCheatTest = CheatsFixture;

// The sum is held to the int range instead of wrapping. INT_MAX - 5 plus the default 10000 does
// not fit and ends at INT_MAX, while INT_MAX plus INT_MIN is -1, which fits and must come out
// exact. Zero is no lower limit: 100 - 300 gives -200.
TEST_F(CommonProductsCheatTest, AddMoneyRaisesTheSoftCurrencyByTheEditedAmountWithinTheIntRange) {
    struct Case {
        const char* Name;
        int Start;
        std::optional<int> Edit; // none: the amount the option starts with
        int Expected;
    };
    const Case cases[] = {
        {"default amount", 5, std::nullopt, 10005},
        {"edited amount", 5, 250, 255},
        {"negative amount lowers", 1000, -300, 700},
        {"negative below zero", 100, -300, -200},
        {"stops at the top", INT_MAX - 5, std::nullopt, INT_MAX},
        {"already at the top", INT_MAX, 1, INT_MAX},
        {"stops at the bottom", INT_MIN + 5, -10000, INT_MIN},
        {"largest drop from the top", INT_MAX, INT_MIN, -1},
    };
    Wallet->Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto cheat = MoneyCheat();
        cheat->Run();
        Wallet->Amount->SetValue(c.Start);
        // Checked before any edit, so an amount typed in an earlier case is shown not to carry
        // over to the new cheat.
        EXPECT_EQ(Panel->GetField(ProductsCategory, "Amount"), CommonProductsCheatOptions::DefaultAmount);
        if (c.Edit) Panel->SetField(ProductsCategory, "Amount", *c.Edit);
        Panel->Press(ProductsCategory, "AddMoney");
        EXPECT_EQ(Wallet->Amount->Value(), c.Expected);
    }
}

// Run succeeds with the wallet still closed, and the error comes out of Press itself. After Init
// the same cheat works without a second Run, so nothing from the failed lookup may be remembered.
TEST_F(CommonProductsCheatTest, AddMoneyBeforeTheWalletIsInitialisedFailsWithNotFound) {
    auto cheat = MoneyCheat();
    cheat->Run();
    try {
        Panel->Press(ProductsCategory, "AddMoney");
        FAIL() << "expected the wallet's error";
    } catch (const ArgumentOutOfRange& e) {
        EXPECT_EQ(e.Param(), "productPersistenceId");
        EXPECT_STREQ(e.what(), "Not found");
    }
    Wallet->Init();
    Panel->Press(ProductsCategory, "AddMoney");
    EXPECT_EQ(Wallet->Amount->Value(), 10000) << "the failed press leaves the cheat working";
}

TEST_F(CommonProductsCheatTest, DisposedMoneyCheatLeavesThePanelAndIgnoresAPressStillQueued) {
    Wallet->Init();
    auto cheat = MoneyCheat();
    cheat->Run();
    cheat->Run(); // a second run neither registers nor subscribes twice
    ASSERT_EQ(Panel->Categories().size(), 1u);
    ASSERT_EQ(Panel->Categories().front().Containers.size(), 1u);
    Panel->Press(ProductsCategory, "AddMoney");
    EXPECT_EQ(Wallet->Amount->Value(), 10000);

    // What a front end may still hold: the button from an earlier frame.
    auto queued = Panel->Categories().front().Containers.front()->Buttons.front().Callback;
    // Disposing takes the category off the panel, but the copied callback can still be called and
    // must then do nothing.
    cheat->Dispose();
    EXPECT_TRUE(Panel->Categories().empty());
    queued();
    EXPECT_EQ(Wallet->Amount->Value(), 10000);
    // The test now gives up its own reference, so the callback must not count on the cheat still
    // existing.
    cheat.reset();
    queued();
    EXPECT_EQ(Wallet->Amount->Value(), 10000);
}

TEST_F(CommonProductsCheatTest, RejectsMissingDependencies) {
    EXPECT_THROW(CommonProductsCheat(Wallet, nullptr, Panel), ArgumentNull) << "the soft currency is the installer's";
    // The wallet and the panel come from the container, which never hands out
    // null: without one the cheat is not made, and the error names what it lacks.
    struct Case {
        const char* Name;
        bool BindWallet;
        bool BindPanel;
        const char* Missing;
    };
    // The closing quote in each expected text pins the end of the type name, whatever namespace
    // stands before it.
    const Case cases[] = {{"no wallet", false, true, "ICommonProductStorage'"}, {"no panel", true, false, "DebugOptions'"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto container = Container::CreateRoot();
        if (c.BindWallet) container->Bind<Brackwell::Dockmere::Products::ICommonProductStorage>().ToSelf().FromInstance(Wallet);
        if (c.BindPanel) container->Bind<DebugOptions>().ToSelf().FromInstance(Panel);
        container->Bind<CommonProductsCheat>().ToSelf().WithArguments(Money);
        container->Build();
        try {
            container->Resolve<CommonProductsCheat>();
            ADD_FAILURE() << "a cheat was made without its collaborators";
        } catch (const KeyNotFound& e) {
            EXPECT_NE(std::string(e.what()).find(c.Missing), std::string::npos) << e.what();
            // The error must also name the type that was being made, not just the one it lacks.
            EXPECT_NE(std::string(e.what()).find("CommonProductsCheat'"), std::string::npos) << e.what();
        }
    }
    // A null instance is refused while binding, before any Build or Resolve.
    EXPECT_THROW(Container::CreateRoot()->Bind<DebugOptions>().ToSelf().FromInstance(nullptr), ArgumentNull);
}

} // namespace
