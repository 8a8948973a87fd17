// The player's upgrade tables, one per gameplay upgrade kind: stack
// capacity, move speed and the service counters' service time.
#pragma once

#include <vector>

#include "platform/scene_io/DataAsset.hpp"
#include "shell/settings/GameplayUpgradeKind.hpp"
#include "shell/settings/NumberUpgradeConfig.hpp"

namespace Brackwell::Dockmere::Configs {

class GameplayUpgradesConfig : public Platform::DataAsset {
public:
    class Entry {
    public:
        Entry() = default;
        Entry(GameplayUpgradeKind upgradeKind, std::vector<NumberUpgradeConfig> configs)
            : _upgradeKind(upgradeKind), _configs(std::move(configs)) {}

        GameplayUpgradeKind UpgradeKind() const { return _upgradeKind; }
        const std::vector<NumberUpgradeConfig>& Configs() const { return _configs; }

        template <class V>
        void Fields(V& v);

    private:
        GameplayUpgradeKind _upgradeKind = GameplayUpgradeKind::PlayerStackCapacity;
        std::vector<NumberUpgradeConfig> _configs;
    };

    GameplayUpgradesConfig() = default;
    explicit GameplayUpgradesConfig(std::vector<Entry> entries) : _entries(std::move(entries)) {}

    // The table of the first entry of the kind; ArgumentOutOfRange
    // ("upgradeKind", the kind, "Not found") when there is none.
    const std::vector<NumberUpgradeConfig>& GetConfigs(GameplayUpgradeKind kind) const;
    const std::vector<Entry>& Entries() const { return _entries; }

    template <class V>
    void Fields(V& v);

private:
    std::vector<Entry> _entries;
};

} // namespace Brackwell::Dockmere::Configs
