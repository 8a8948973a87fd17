// The heads-up display's money counter: it shows the wallet at start and
// follows it, stops with its screen, and refuses a product that is no currency.
#include <gtest/gtest.h>

#include "platform/core/FieldAssigner.hpp"
#include "platform/core/Exceptions.hpp"
#include "shell/ui/CommonProductCounterPresenter.hpp"
#include "shell/ui/GameplayScreenPresenter.hpp"
#include "tests/shell/ui/HudFixture.hpp"

namespace Brackwell::Dockmere::Ui::Testing {
namespace {

// Adds a running gameplay screen to the HUD fixture. Tests that change the counter's fields do so
// before StartScreen, because the label is already filled when that call returns.
class MoneyCounterTest : public HudTest {
protected:
    // The presenter is stored in the member before Init and Run, so when Run throws, TearDown
    // still finds it and disposes it.
    void StartScreen() {
        presenter = std::make_unique<GameplayScreenPresenter>(Handle<GameplayScreen>(screen), sounds, vibration,
                                                              counterFactory);
        presenter->Init();
        presenter->Run();
    }
    void TearDown() override {
        // Tests that run a counter on its own never call StartScreen and leave the pointer null.
        if (presenter) presenter->Dispose();
    }

    std::unique_ptr<GameplayScreenPresenter> presenter;
};

TEST_F(MoneyCounterTest, ShowsTheWalletAtStartAndFollowsEveryChangeInTheLabelFormat) {
    SetField(*moneyCounter, "ProductId", MoneyId);
    SetField(*moneyCounter, "IconImage", Handle<Image>(moneyIcon));
    SetField(*moneyCounter, "AmountLabel", Handle<Text>(moneyLabel));
    // Only the placeholder is replaced; the "$ " before it stays. ACR shortens large amounts:
    // 12345 becomes 12.3k and 1500000 becomes 1.5m, while 999 keeps its digits.
    SetField(*moneyCounter, "AmountLabelFormat", "$ {0:ACR}");
    StartScreen();
    EXPECT_EQ(moneyLabel->GetText(), "$ 1.5k") << "the amount shows at once, before any change";
    EXPECT_EQ(moneyIcon->Sprite(), "MoneyIcon");

    const struct {
        int Amount;
        const char* Label;
    } changes[] = {{0, "$ 0"}, {999, "$ 999"}, {12345, "$ 12.3k"}, {1500000, "$ 1.5m"}, {-50, "$ -50"}};
    for (const auto& change : changes) {
        money->SetValue(change.Amount);
        EXPECT_EQ(moneyLabel->GetText(), change.Label) << change.Amount;
    }
    // The last change in the table left "$ -50", so a counter that listened to the wrong currency
    // would now show 99.
    gems->SetValue(99);
    EXPECT_EQ(moneyLabel->GetText(), "$ -50") << "another currency's change leaves the money counter alone";
}

TEST_F(MoneyCounterTest, StopsFollowingOnceTheScreenIsDestroyed) {
    StartScreen();
    // The handle can still be asked whether the label lives, while the raw moneyLabel pointer must
    // not be used once the screen is destroyed.
    Handle<Text> label(moneyLabel);
    engine.Destroy(screen->GetGameObject());
    Frame();
    // Without this check the test could pass with a label that was still there to be written to.
    ASSERT_FALSE(label.IsAlive());
    EXPECT_NO_THROW(money->SetValue(20)) << "a change after the screen is gone reaches no destroyed label";
}

TEST_F(MoneyCounterTest, DisposingAFactoryCounterStopsIt) {
    Disposable counter = counterFactory->CreateAndRun(*moneyCounter);
    EXPECT_EQ(moneyLabel->GetText(), "1.5k");
    counter.Dispose();
    // A counter that was still subscribed would now write 3, so the unchanged 1.5k proves that
    // Dispose ended the subscription.
    money->SetValue(3);
    EXPECT_EQ(moneyLabel->GetText(), "1.5k");
}

TEST_F(MoneyCounterTest, AProductThatIsNoCurrencyFailsNamingTheProduct) {
    // Fish is a stackable good: neither a currency icon nor a wallet amount.
    SetField(*moneyCounter, "ProductId", FishId);
    SetField(*moneyCounter, "IconImage", Handle<Image>(moneyIcon));
    SetField(*moneyCounter, "AmountLabel", Handle<Text>(moneyLabel));
    // The exception is caught by hand because its message, parameter and value are checked, not
    // just its type.
    try {
        (void)counterFactory->CreateAndRun(*moneyCounter);
        FAIL() << "a counter of a non-currency must not run";
    } catch (const ArgumentOutOfRange& e) {
        EXPECT_STREQ(e.what(), "Not found");
        EXPECT_EQ(e.Param(), "productId");
        EXPECT_NE(e.ActualValue().find("Fish"), std::string::npos) << e.ActualValue();
    }
    // The counter fails before it writes the label, so no half-filled counter is left on the
    // display.
    EXPECT_EQ(moneyLabel->GetText(), "") << "nothing is shown for it";

    // The counter still holds FishId, so the same failure now has to pass through the whole
    // screen's Run.
    EXPECT_THROW(StartScreen(), ArgumentOutOfRange) << "the screen's Run reports the bad counter to the start-up";
}

TEST_F(MoneyCounterTest, ACurrencyTheWalletDoesNotHoldYetFailsWithTheWalletsNotFound) {
    // This list makes Fish a currency with an icon, so the icon lookup succeeds and the failure
    // has to come from the wallet. The parameter name tells the two apart: productPersistenceId
    // here, productId in the test above.
    auto lateCurrencies = std::make_shared<Products::CommonProductsData>(
        std::vector<Products::CommonProductData>{{FishId, 0, "FishIcon"}});
    CommonProductCounterPresenter counter(Handle<CommonProductCounterView>(moneyCounter), wallet, lateCurrencies);
    SetField(*moneyCounter, "ProductId", FishId);
    SetField(*moneyCounter, "IconImage", Handle<Image>(moneyIcon));
    SetField(*moneyCounter, "AmountLabel", Handle<Text>(moneyLabel));
    try {
        counter.Run();
        FAIL() << "a currency without a wallet amount must not run";
    } catch (const ArgumentOutOfRange& e) {
        EXPECT_STREQ(e.what(), "Not found");
        EXPECT_EQ(e.Param(), "productPersistenceId");
    }
}

} // namespace
} // namespace Brackwell::Dockmere::Ui::Testing
