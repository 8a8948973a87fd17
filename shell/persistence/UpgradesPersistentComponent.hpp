// The saved levels of one family of upgrades ("Levels": kind name to level;
// a kind not listed is at level 0), each mirrored into a reactive level made
// on first request. An entry naming a kind this build does not know is
// dropped with a warning, so a renamed or removed kind costs that one level,
// not the whole save. A negative saved level is read as 0.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/extensions/TypeTaggedLogger.hpp"
#include "foundation/persistence/IShouldSerialize.hpp"
#include "foundation/persistence/JsonValueReader.hpp"
#include "foundation/persistence/PersistentComponent.hpp"
#include "platform/rx/ReactiveProperty.hpp"
#include "platform/text/FormatArg.hpp"
#include "shell/settings/EnumNameParser.hpp"

namespace Brackwell::Dockmere::Persistence {

template <class TKind>
    requires Platform::NamedEnum<TKind>
class UpgradesPersistentComponent : public ::Brackwell::Utils::Persistence::PersistentComponent,
                                    public ::Brackwell::Utils::Persistence::IShouldSerialize {
public:
    Platform::ReadOnlyReactiveProperty<int> GetLevelProp(TKind kind) {
        auto it = _levelProps.find(kind);
        if (it == _levelProps.end())
            it = _levelProps.emplace(kind, std::make_unique<Platform::ReactiveProperty<int>>(GetLevel(kind))).first;
        return it->second->AsReadOnly();
    }

    // Returns the new level.
    int IncrementLevel(TKind kind) {
        const int level = GetLevel(kind) + 1;
        SetLevel(kind, level);
        return level;
    }

    int GetLevel(TKind kind) const {
        auto it = _levels.find(kind);
        return it == _levels.end() ? 0 : it->second;
    }

    bool ShouldSerialize() const override { return !_levels.empty(); }

    void WriteJson(nlohmann::ordered_json& out) const {
        nlohmann::ordered_json levels = nlohmann::ordered_json::object();
        for (const auto& [kind, level] : _levels) levels[std::string(EnumName(kind))] = level;
        out["Levels"] = std::move(levels);
    }

    void ReadJson(const nlohmann::ordered_json& in, ::Brackwell::Utils::Persistence::JsonReadIssues& issues) {
        if (!in.contains("Levels")) return;
        std::map<std::string, int> named;
        ::Brackwell::Utils::Persistence::ReadJsonValue(in.at("Levels"), named, "Levels", issues);
        for (const auto& [name, level] : named) {
            if (auto kind = Configs::EnumNameParser::TryParse<TKind>(name)) {
                // A level below 0 is no level a game can reach; it counts as 0,
                // so a raise lands on 1 and no table is read before its start.
                if (level < 0) {
                    ::Brackwell::Utils::Logging::TypeTaggedLogger<UpgradesPersistentComponent>::SelfLogWarning(
                        "Saved level " + std::to_string(level) + " of upgrade kind '" + name + "' read as 0");
                }
                SetLevel(*kind, level < 0 ? 0 : level);
            } else {
                ::Brackwell::Utils::Logging::TypeTaggedLogger<UpgradesPersistentComponent>::SelfLogWarning(
                    "Saved level of unknown upgrade kind '" + name + "' dropped");
            }
        }
    }

private:
    void SetLevel(TKind kind, int level) {
        _levels[kind] = level;
        if (auto it = _levelProps.find(kind); it != _levelProps.end()) it->second->SetValue(level);
    }

    std::map<TKind, int> _levels;
    std::map<TKind, std::unique_ptr<Platform::ReactiveProperty<int>>> _levelProps;
};

} // namespace Brackwell::Dockmere::Persistence
