/*
 * Runs the wallet against a real save file and checks what a currency is worth after one or two
 * launches of the game. Launches owns the folder, and each Start builds new storage, persistence
 * and wallet objects over it, so amounts travel between launches through save.json once a test has
 * called Save. The wallet's Init gives listed currencies their starting amounts where none is
 * saved, and amount lookups answer nothing until it has run. The last test leaves the wallet aside
 * and loads the product lists from JSON, covering both lookups and rejected content.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/persistence/LocalPersistenceStorageService.hpp"
#include "foundation/persistence/PersistenceService.hpp"
#include "foundation/persistence/PersistentComponentRegistry.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Log.hpp"
#include "tests/platform/io/TempFolderFixture.hpp"
#include "platform/scene_io/ContentError.hpp"
#include "platform/scene_io/DataAssetLibrary.hpp"
#include "platform/scene_io/IdAssetLibrary.hpp"
#include "shell/persistence/UnlockPersistentComponent.hpp"
#include "shell/products/CommonProductStorage.hpp"
#include "shell/products/CommonProductStorageExtension.hpp"
#include "shell/products/ProductsData.hpp"

using namespace Brackwell::Dockmere::Products;
using Brackwell::Dockmere::Persistence::ProductPersistentComponent;
using Brackwell::Platform::Guid;
using Brackwell::Platform::LogCapture;
using Brackwell::Platform::LogLevel;
using namespace Brackwell::Utils::Persistence;

namespace {

// The GUIDs are fixed so that an object saved in one launch is found again in the next. TryParse
// returns an optional that is dereferenced unchecked, so each text must remain a valid GUID.
const auto Money = ProductPersistenceId::Create("Money", *Guid::TryParse("a0000000-0000-4000-8000-000000000001"));
const auto Gems = ProductPersistenceId::Create("Gems", *Guid::TryParse("a0000000-0000-4000-8000-000000000002"));
const auto Luggage = ProductPersistenceId::Create("Luggage", *Guid::TryParse("a0000000-0000-4000-8000-000000000003"));

// Launches of the game over one data folder: each launch reads the save file
// with the real storage and starts the wallet as the start-up does.
struct Launches {
    // Folder is declared before Files because the initializer of Files reads its path.
    TempFolder Folder;
    std::shared_ptr<Brackwell::Platform::FileSystem> Files =
        std::make_shared<Brackwell::Platform::FileSystem>(Brackwell::Platform::FileSystemSettings{Folder.Path(), {}});

    // Tests keep the storage beside the wallet because saving is done on the storage, and the
    // persistence service so they can create objects the wallet did not make.
    struct Launch {
        std::shared_ptr<LocalPersistenceStorageService> Storage;
        std::shared_ptr<PersistenceService> Persistence;
        std::shared_ptr<CommonProductStorage> Wallet;
    };

    // Passing false for initWallet leaves the launch at the moment before the wallet step, with
    // the save already read but no currency created.
    Launch Start(std::vector<CommonProductData> currencies, bool initWallet = true) const {
        Launch launch;
        launch.Storage = std::make_shared<LocalPersistenceStorageService>(
            Folder.Path() / "save.json", "Brackwell.Dockmere.Persistence",
            PersistentComponentLookup{PersistentComponentRegistry::Shared()}, Files);
        // The save is read here, before the wallet's Init looks for existing amounts. Otherwise
        // saved currencies would seem new and start again at their initial amount. On a first
        // launch there is no file yet, and that is accepted.
        launch.Storage->Init();
        launch.Persistence = std::make_shared<PersistenceService>(launch.Storage);
        launch.Wallet = std::make_shared<CommonProductStorage>(
            launch.Persistence, std::make_shared<CommonProductsData>(std::move(currencies)));
        if (initWallet) launch.Wallet->Init();
        return launch;
    }
};

// An id without a stored amount makes Get throw, so a missing currency fails the test and is not
// mistaken for an amount of zero.
int Amount(const ICommonProductStorage& wallet, const ProductPersistenceId& id) {
    return CommonProductStorageExtension::Get(wallet, id)->Value();
}

TEST(WalletTest, FirstLaunchCreatesEveryCurrencyAndASecondLaunchKeepsTheSavedAmounts) {
    Launches game;
    {
        auto first = game.Start({{Money, 50}, {Gems, 3}});
        EXPECT_EQ(Amount(*first.Wallet, *Money), 50);
        EXPECT_EQ(Amount(*first.Wallet, *Gems), 3);
        // The new amount differs from the initial 50, so a second launch that wrongly reset Money
        // would show.
        CommonProductStorageExtension::Get(*first.Wallet, *Money)->SetValue(170);
        // The braces end the first launch after the save, so the second one starts with no live
        // objects from it.
        first.Storage->Save();
    }
    auto second = game.Start({{Money, 50}, {Gems, 3}, {Luggage, 9}});
    EXPECT_EQ(Amount(*second.Wallet, *Money), 170) << "a saved amount is kept, not reset to the initial one";
    EXPECT_EQ(Amount(*second.Wallet, *Gems), 3);
    EXPECT_EQ(Amount(*second.Wallet, *Luggage), 9) << "a currency new in the list starts at its initial amount";
    // The result follows the order of the currency list, which is why index 0 is Money with 170
    // and index 2 is Luggage with 9.
    auto all = second.Wallet->GetAll();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->Value(), 170);
    EXPECT_EQ(all[2]->Value(), 9);
}

TEST(WalletTest, ACurrencyObjectWithoutItsAmountGetsTheInitialAmountWithAWarning) {
    Launches game;
    {
        // With an empty list and no Init, nothing gives Money an amount, so the save ends up
        // holding an object under its id with just the unlock component.
        auto first = game.Start({}, false);
        // Something else once saved under the currency's id.
        first.Persistence->Create(Money)->Add<Brackwell::Dockmere::Persistence::UnlockPersistentComponent>()->SetValue(1);
        first.Storage->Save();
    }
    // The capture has to exist before Start, because the warning is logged while the wallet
    // initializes.
    LogCapture log;
    auto second = game.Start({{Money, 25}});
    EXPECT_EQ(Amount(*second.Wallet, *Money), 25);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Money"));
    EXPECT_EQ(second.Wallet->GetAll().size(), 1u) << "the HUD's list of currencies no longer fails";
}

TEST(WalletTest, LookupsBeforeInitFailAndHasSeesAnySavedObject) {
    Launches game;
    {
        auto first = game.Start({{Money, 10}});
        // Luggage is saved with a count but is not in the currency list, which separates what is
        // saved from what is listed in the checks below.
        first.Persistence->Create(Luggage)->Add<ProductPersistentComponent>()->SetValue(4);
        first.Storage->Save();
    }
    auto launch = game.Start({{Money, 10}}, false);
    std::shared_ptr<ProductPersistentComponent> component;
    // The amount is already in the save, yet TryGet refuses it until Init has run and leaves the
    // output pointer null.
    EXPECT_FALSE(launch.Wallet->TryGet(*Money, component)) << "a scene service asking before the wallet step gets nothing";
    EXPECT_EQ(component, nullptr);
    EXPECT_EQ(CommonProductStorageExtension::TryGetAmount(*launch.Wallet, *Money), std::nullopt)
        << "no amount before the wallet step";
    EXPECT_TRUE(launch.Wallet->Has(*Money)) << "Has does not wait for Init";
    EXPECT_TRUE(launch.Wallet->Has(*Luggage)) << "any saved object counts, currency or not";
    EXPECT_FALSE(launch.Wallet->Has(*Gems));

    launch.Wallet->Init();
    EXPECT_TRUE(launch.Wallet->TryGet(*Luggage, component)) << "any saved count is reachable once started";
    // Gems are neither listed nor saved, so Init does not create them and the lookup still fails
    // afterwards.
    EXPECT_FALSE(launch.Wallet->TryGet(*Gems, component));
    EXPECT_EQ(CommonProductStorageExtension::TryGetAmount(*launch.Wallet, *Money), std::optional<int>(10));
    EXPECT_EQ(CommonProductStorageExtension::TryGetAmount(*launch.Wallet, *Luggage), std::optional<int>(4));
    EXPECT_EQ(CommonProductStorageExtension::TryGetAmount(*launch.Wallet, *Gems), std::nullopt);
    try {
        CommonProductStorageExtension::Get(*launch.Wallet, *Gems);
        FAIL() << "Gems were never saved";
    } catch (const Brackwell::Platform::ArgumentOutOfRange& e) {
        EXPECT_EQ(e.Param(), "productPersistenceId");
        EXPECT_EQ(e.ActualValue(), Gems->ToString());
        EXPECT_STREQ(e.what(), "Not found");
    }
}

TEST(WalletTest, ACurrencyListedTwiceGetsOneObjectAndAppearsTwiceInGetAll) {
    Launches game;
    // The first entry creates the object with 5. The second finds it already there and leaves the
    // amount alone, so 99 is not applied.
    auto launch = game.Start({{Money, 5}, {Money, 99}});
    EXPECT_EQ(launch.Storage->GetAll().size(), 1u);
    auto all = launch.Wallet->GetAll();
    ASSERT_EQ(all.size(), 2u);
    // GetAll gives one element per list entry, and here both point to the same component. Code
    // that sums the list would count Money twice.
    EXPECT_EQ(all[0], all[1]);
    EXPECT_EQ(all[0]->Value(), 5);
}

TEST(WalletTest, ProductListsComeFromDataFilesAndLookupsFailOrAnswerNothingAsDocumented) {
    Brackwell::Platform::IdAssetLibrary ids;
    // nlohmann turns a braced list into an object when each element is a pair that starts with a
    // string, and into an array otherwise. The outer braces therefore form an object, and the two
    // entries under "ids" form an array.
    ids.LoadJson({{"kind", "ProductPersistenceId"},
                  {"ids", {{{"name", "Money"}, {"guid", Money->ToString()}}, {{"name", "Luggage"}, {"guid", Luggage->ToString()}}}}},
                 "ids/products.json");
    Brackwell::Platform::DataAssetLibrary data;
    data.SetIds(&ids);
    // The fields are written here without the leading underscore used in
    // ProductUnlockedScreenTest.cpp, so both spellings have to load.
    data.Load({{"Goods", "data/Goods.json",
                nlohmann::json::parse(R"({"$type": "ProductsData", "Products": [{"Id": {"id": "Luggage"}, "ReadableName": "Suitcase"}]})")},
               {"Wallet", "data/Wallet.json",
                nlohmann::json::parse(R"({"$type": "CommonProductsData", "Products": [{"Id": {"id": "Money"}, "InitialAmount": 40}]})")}});

    auto goods = data.Get<ProductsData>("Goods");
    EXPECT_EQ(goods->Get(*Luggage).ReadableName(), "Suitcase") << "ids match by GUID across objects";
    try {
        goods->Get(*Money);
        FAIL() << "money is no stackable good";
    } catch (const Brackwell::Platform::ArgumentOutOfRange& e) {
        EXPECT_EQ(e.Param(), "persistenceId");
        EXPECT_STREQ(e.what(), "Not found");
    }
    auto currencies = data.Get<CommonProductsData>("Wallet");
    ASSERT_NE(currencies->Get(*Money), nullptr);
    EXPECT_EQ(currencies->Get(*Money)->InitialAmount(), 40);
    // For an id that is not listed, the currency list answers null, while the goods list above
    // throws.
    EXPECT_EQ(currencies->Get(*Luggage), nullptr);

    Brackwell::Platform::DataAssetLibrary bad;
    bad.SetIds(&ids);
    // A negative initial amount is refused while loading, and so is the entry without an Id in the
    // next check.
    EXPECT_THROW(bad.Load({{"Wallet", "data/Wallet.json",
                            nlohmann::json::parse(
                                R"({"$type": "CommonProductsData", "Products": [{"Id": {"id": "Money"}, "InitialAmount": -1}]})")}}),
                 Brackwell::Platform::ContentError);
    EXPECT_THROW(bad.Load({{"Wallet", "data/Wallet.json",
                            nlohmann::json::parse(R"({"$type": "CommonProductsData", "Products": [{"InitialAmount": 1}]})")}}),
                 Brackwell::Platform::ContentError);
}

} // namespace
