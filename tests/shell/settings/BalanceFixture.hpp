// Id assets and data files for the balance records, loaded through the real
// content readers.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene_io/DataAssetLibrary.hpp"
#include "platform/scene_io/IdAssetLibrary.hpp"

// Use it in a fixed order: construct, call Load once with the JSON, then read through Main and Id.
// Each instance builds its own libraries, so tests share no state.
struct BalanceFixture {
    // Declared before Data because Data keeps working with a raw pointer to this library: members
    // are built in declaration order and destroyed in reverse, so the ids exist first and go last.
    std::shared_ptr<Brackwell::Platform::IdAssetLibrary> Ids = MakeIds();
    Brackwell::Platform::DataAssetLibrary Data;

    // The ids are attached before any Load can run, since references in the JSON are resolved
    // against them while loading.
    BalanceFixture() { Data.SetIds(Ids.get()); }

    // Loads one asset "Main" from the text; throws the loader's ContentError.
    void Load(const std::string& text) { Data.Load({{"Main", "data/Main.json", nlohmann::json::parse(text)}}); }

    template <class T>
    std::shared_ptr<const T> Main() const {
        return Data.Get<T>("Main");
    }

    // Gives null when the name belongs to another id kind, for example
    // Id<LevelObjectPersistenceId>("Passenger"). Callers that dereference the result directly must
    // pass the matching type.
    template <class T>
    std::shared_ptr<const T> Id(const std::string& name) const {
        return std::dynamic_pointer_cast<const T>(Ids->Find(name));
    }

    // Find takes a name without a kind, so names should stay unique across the lists. New entries
    // also need a GUID of their own, because config lookups match on the GUID alone.
    static std::shared_ptr<Brackwell::Platform::IdAssetLibrary> MakeIds() {
        auto ids = std::make_shared<Brackwell::Platform::IdAssetLibrary>();
        auto file = [](const char* kind, std::initializer_list<std::pair<const char*, const char*>> entries) {
            nlohmann::json list = nlohmann::json::array();
            // A braced list whose elements are all pairs starting with a string becomes a JSON
            // object, so this appends {"name": ..., "guid": ...} and not a nested array.
            for (auto& [name, guid] : entries) list.push_back({{"name", name}, {"guid", guid}});
            return nlohmann::json{{"kind", kind}, {"ids", list}};
        };
        ids->LoadJson(file("ProductPersistenceId", {{"Money", "a0000000-0000-4000-8000-000000000001"},
                                                     {"Luggage", "a0000000-0000-4000-8000-000000000002"},
                                                     {"Fuel", "a0000000-0000-4000-8000-000000000003"}}),
                      "ids/products.json");
        ids->LoadJson(file("LevelObjectPersistenceId", {{"GateA", "b0000000-0000-4000-8000-000000000001"},
                                                         {"Counter", "b0000000-0000-4000-8000-000000000002"},
                                                         {"Converter", "b0000000-0000-4000-8000-000000000003"}}),
                      "ids/level.json");
        ids->LoadJson(file("UnlockerPersistenceId", {{"UnlockFirst", "c0000000-0000-4000-8000-000000000001"},
                                                      {"UnlockSecond", "c0000000-0000-4000-8000-000000000002"},
                                                      {"UnlockFree", "c0000000-0000-4000-8000-000000000003"}}),
                      "ids/unlockers.json");
        ids->LoadJson(file("CharacterId", {{"Passenger", "d0000000-0000-4000-8000-000000000001"},
                                            {"Player", "d0000000-0000-4000-8000-000000000002"}}),
                      "ids/characters.json");
        ids->LoadJson(file("CharacterGeneratorId", {{"Spawner", "e0000000-0000-4000-8000-000000000001"}}),
                      "ids/generators.json");
        return ids;
    }
};
