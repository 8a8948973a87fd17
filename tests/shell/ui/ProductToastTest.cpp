// A product toast placed in the scene: the pattern it keeps from its first
// showing, the icon from the currencies or the goods, and an unknown product.
#include <gtest/gtest.h>

#include "platform/core/FieldAssigner.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "shell/ui/ProductToast.hpp"

namespace Brackwell::Dockmere::Ui::Testing {
namespace {

using namespace Brackwell::Platform;
using Products::ProductPersistenceId;

// Money is listed both as a currency and as a good, Fish only as a good, and Cargo in neither
// list, which gives one product for each path of the icon lookup.
const auto Money = ProductPersistenceId::Create("Money", Guid::Parse("d0000000-0000-4000-8000-000000000001"));
const auto Fish = ProductPersistenceId::Create("Fish", Guid::Parse("d0000000-0000-4000-8000-000000000002"));
const auto Cargo = ProductPersistenceId::Create("Cargo", Guid::Parse("d0000000-0000-4000-8000-000000000003"));

// The toast component sits on the pile, while the object that is shown and hidden is its child.
// The tests therefore read ActiveSelf from the animation's object. None of them steps the engine,
// so they see exactly the state that Show left behind.
class ProductToastTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        GameObject& pile = engine.CreateObject("Pile");
        GameObject& toastObject = engine.CreateObject("Toast", &pile);
        animation = &toastObject.AddComponent<ToastAnimation>();
        icon = &engine.CreateObject("Icon", &toastObject).AddComponent<Image>();
        label = &engine.CreateObject("Label", &toastObject).AddComponent<Text>();
        // The text the label holds before the first Show is the pattern; {0} marks the place of
        // the amount.
        label->SetText("+{0} coins");
        toast = &pile.AddComponent<ProductToast>();
        // Money's entry among the goods carries WrongIcon on purpose: if the goods were searched
        // before the currencies, the icon test would read that name.
        toast->Construct(std::make_shared<Products::CommonProductsData>(
                             std::vector<Products::CommonProductData>{{Money, 0, "MoneyIcon"}}),
                         std::make_shared<Products::ProductsData>(
                             std::vector<Products::ProductData>{{Fish, "Fish", "FishIcon"}, {Money, "Money", "WrongIcon"}}));
    }
    // Fills the toast's fields by name. It may be called again with another product between
    // showings, since Show looks the product up anew.
    void Use(const std::shared_ptr<ProductPersistenceId>& product) {
        SetField(*toast, "Animation", Handle<ToastAnimation>(animation));
        SetField(*toast, "Product", product);
        SetField(*toast, "Icon", Handle<Image>(icon));
        SetField(*toast, "AmountLabel", Handle<Text>(label));
    }

    Engine engine;
    ToastAnimation* animation = nullptr;
    Image* icon = nullptr;
    Text* label = nullptr;
    ProductToast* toast = nullptr;
};

// The first Show replaces "+{0} coins" with "+5 coins", which has no placeholder left. Formatting
// the label's current text the next time would leave it at 5, so the toast must keep the first
// pattern: 1234 then gives +1.23k and 2000000 gives +2m.
TEST_F(ProductToastTest, LaterShowingsFormatThePatternOfTheFirstNotTheLabelsCurrentText) {
    Use(Money);
    const struct {
        int Amount;
        const char* Label;
    } showings[] = {{5, "+5 coins"}, {1234, "+1.23k coins"}, {2000000, "+2m coins"}};
    for (const auto& showing : showings) {
        toast->Show(showing.Amount);
        EXPECT_EQ(label->GetText(), showing.Label) << showing.Amount;
        EXPECT_TRUE(animation->GetGameObject().ActiveSelf()) << "the toast shows";
    }
}

TEST_F(ProductToastTest, OnlyPlaceholderZeroIsReplacedAndAnyOtherBraceShowsAsWritten) {
    struct Case {
        const char* Pattern;
        const char* Shown;
    };
    // Only the exact text {0} counts as a placeholder. Doubled braces are no escape, so "{{+{0}}}"
    // keeps its outer pairs around +5. An index of 1, a format such as {0:ACR} and an unclosed
    // brace stay as written, and none of them may throw.
    const Case cases[] = {
        {"+{0} coins", "+5 coins"},
        {"{{+{0}}} coins", "{{+5}} coins"},
        {"+{0} {coins", "+5 {coins"},
        {"+{0} coins}", "+5 coins}"},
        {"+{1} coins", "+{1} coins"},
        {"{0} and {0:ACR}", "5 and {0:ACR}"},
        {"{0", "{0"},
    };
    for (const Case& c : cases) {
        // Each case needs a toast of its own, because a toast keeps the pattern of its first
        // showing and a shared one would test only the first row.
        Engine other;
        other.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(other.LoadStartupScene().IsDone());
        GameObject& toastObject = other.CreateObject("Toast");
        auto& otherAnimation = toastObject.AddComponent<ToastAnimation>();
        auto& otherLabel = other.CreateObject("Label", &toastObject).AddComponent<Text>();
        otherLabel.SetText(c.Pattern);
        auto& otherToast = toastObject.AddComponent<ProductToast>();
        otherToast.Construct(std::make_shared<Products::CommonProductsData>(
                                 std::vector<Products::CommonProductData>{{Money, 0, "MoneyIcon"}}),
                             std::make_shared<Products::ProductsData>(std::vector<Products::ProductData>{}));
        // Icon is left unset here, so this also shows that a toast without an icon image can be
        // shown. The goods list is empty, and Money is found among the currencies.
        SetField(otherToast, "Animation", Handle<ToastAnimation>(otherAnimation));
        SetField(otherToast, "Product", Money);
        SetField(otherToast, "AmountLabel", Handle<Text>(otherLabel));
        EXPECT_NO_THROW(otherToast.Show(5)) << c.Pattern;
        EXPECT_EQ(otherLabel.GetText(), c.Shown) << c.Pattern;
        EXPECT_TRUE(otherAnimation.GetGameObject().ActiveSelf()) << c.Pattern;
    }
}

TEST_F(ProductToastTest, ACurrencyTakesItsIconFromTheCurrenciesAndAGoodFromTheProducts) {
    Use(Money);
    toast->Show(1);
    EXPECT_EQ(icon->Sprite(), "MoneyIcon") << "a currency's own icon comes first";
    // The same toast is switched to a good, so the icon must be replaced and not kept from the
    // first showing.
    Use(Fish);
    toast->Show(1);
    EXPECT_EQ(icon->Sprite(), "FishIcon");
}

// The lookup has to fail before anything visible changes: the label still holds the raw pattern,
// and the toast object, never shown before, stays inactive.
TEST_F(ProductToastTest, AProductInNeitherListFailsWithNotFoundAndShowsNothing) {
    Use(Cargo);
    try {
        toast->Show(3);
        FAIL() << "an unknown product must not show";
    } catch (const ArgumentOutOfRange& e) {
        EXPECT_STREQ(e.what(), "Not found");
    }
    EXPECT_EQ(label->GetText(), "+{0} coins");
    EXPECT_FALSE(animation->GetGameObject().ActiveSelf());
}

} // namespace
} // namespace Brackwell::Dockmere::Ui::Testing
