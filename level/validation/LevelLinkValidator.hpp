// The level's link check: walks the level root before the level service
// registers anything and lists what is wired wrong, each with the file, the
// object and the field:
//  - pile initialisers share their level-object id with a station using the
//    same kind of saved count (plain, input, output), with a pile and a
//    product set; stations sharing one count agree on its product;
//  - id providers and count providers that objects name resolve, with an id;
//  - every pile's product can be recycled (or is a wallet currency);
//  - prices and durations in the configs are in range, boarding conditions
//    ask for seats and goods, and each level object that reads a config has
//    one of its kind;
//  - an unlocker holds back neither itself nor switches its own object with
//    its activation view;
//  - ids resolve to id assets (and to the content's ids when given);
//    a level-object config no object uses is a warning.
// The recycling lists themselves and the departure configs' own rules are
// checked by their readers at load and are not repeated here.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/level/ILevelLinkCheck.hpp"
#include "level/validation/LevelLinkIssue.hpp"
#include "platform/di/IfBound.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "shell/settings/ConfigsData.hpp"
#include "shell/settings/GameplayUpgradesConfig.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/settings/ProductPersistenceId.hpp"

namespace Brackwell::Platform {
class IdAssetLibrary;
}

namespace Brackwell::Dockmere::Level {

struct LevelLinkInputs {
    // Null: no config checks.
    const Configs::ConfigsData* Configs = nullptr;
    // Null: the upgrade tables are not checked.
    const Configs::GameplayUpgradesConfig* UpgradesConfig = nullptr;
    // Whether recycling takes the product; empty: recycling coverage is not checked.
    std::function<bool(const Products::ProductPersistenceId&)> CanRecycle;
    // Whether the wallet holds the product as a currency (never recycled).
    std::function<bool(const Products::ProductPersistenceId&)> IsCurrency;
    // When given, every id must be one of these by name and GUID.
    const Platform::IdAssetLibrary* Ids = nullptr;
    // The scene file the level is read from; empty: "scenes/<scene name>.json".
    std::string SceneFile;
};

class LevelLinkValidator : public ILevelLinkCheck {
public:
    DOCKMERE_INJECT(LevelLinkValidator, std::shared_ptr<Configs::ConfigsData>,
                    Platform::IfBound<Configs::GameplayUpgradesConfig>, Platform::IfBound<Products::ICommonProductStorage>)
    LevelLinkValidator(std::shared_ptr<const Configs::ConfigsData> configs,
                       std::shared_ptr<Configs::GameplayUpgradesConfig> upgradesConfig,
                       std::shared_ptr<Products::ICommonProductStorage> wallet);

    // Logs the warnings; throws SceneStartRefused (an InvalidOperation) listing every error. Recycling
    // is judged by the lists of the scene's ProductRecycleInstaller (the
    // recycling service itself finds stations through the level service, so
    // it cannot be asked before the level exists).
    void Check(Platform::GameObject& levelRoot) override;

    // Every problem under root, errors and warnings, in the order found.
    static std::vector<LevelLinkIssue> Validate(Platform::GameObject& root, const LevelLinkInputs& inputs);

private:
    std::shared_ptr<const Configs::ConfigsData> _configs;
    std::shared_ptr<const Configs::GameplayUpgradesConfig> _upgradesConfig;
    std::shared_ptr<const Products::ICommonProductStorage> _wallet;
};

} // namespace Brackwell::Dockmere::Level
