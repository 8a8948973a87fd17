// Departure-area balance built in code for the departure tests: products,
// flight conditions and an area config with its levels and tutorial flights.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/FieldAssigner.hpp"
#include "platform/text/Guid.hpp"
#include "shell/settings/DepartureAreaConfig.hpp"
#include "shell/settings/DepartureAreaLevelConfig.hpp"
#include "shell/settings/FlightConditions.hpp"
#include "shell/settings/FlightProductCondition.hpp"
#include "shell/settings/ProductPersistenceId.hpp"

namespace DepartureTestData {

using namespace Brackwell::Dockmere;
using ProductId = std::shared_ptr<const Products::ProductPersistenceId>;

// Assembles departure-area configs in code, so a test can state a whole area as one nested
// expression. A Flight call turns seats and product amounts into conditions, LevelOf joins one
// flight with its reward and price, and Area collects the levels in a vector whose index serves as
// the level number. Values go into the config types by field name through SetField, so the strings
// have to match the fields they address.
inline ProductId Product(const char* name, const char* guid) {
    return Products::ProductPersistenceId::Create(name, Brackwell::Platform::Guid::Parse(guid));
}

inline const ProductId Luggage = Product("Luggage", "d1000000-0000-4000-8000-000000000001");
inline const ProductId Animal = Product("Animal", "d1000000-0000-4000-8000-000000000002");
inline const ProductId Cargo = Product("Cargo", "d1000000-0000-4000-8000-000000000003");

// Conditions keep the order of the list and are not merged: a product given twice yields two
// entries, and an empty list yields a flight with seats and no products.
inline Configs::FlightConditions Flight(int seats, std::vector<std::pair<ProductId, int>> products) {
    std::vector<Configs::FlightProductCondition> conditions;
    for (auto& [id, amount] : products) {
        Configs::FlightProductCondition c;
        Brackwell::Platform::SetField(c, "ProductPersistenceId", id);
        Brackwell::Platform::SetField(c, "Amount", amount);
        conditions.push_back(c);
    }
    Configs::FlightConditions f;
    Brackwell::Platform::SetField(f, "SeatCount", seats);
    Brackwell::Platform::SetField(f, "ProductConditions", conditions);
    return f;
}

inline Configs::DepartureAreaLevelConfig LevelOf(Configs::FlightConditions flight, int reward, int price) {
    Configs::DepartureAreaLevelConfig l;
    Brackwell::Platform::SetField(l, "FlightConditions", flight);
    Brackwell::Platform::SetField(l, "FlightRewardAmount", reward);
    Brackwell::Platform::SetField(l, "UpgradePrice", price);
    return l;
}

// Id is left unset, so a test that looks the area up by id has to assign one to the returned,
// still mutable config. Tutorial flights go into their own field and do not shift the level index.
inline std::shared_ptr<Configs::DepartureAreaConfig> Area(std::vector<Configs::DepartureAreaLevelConfig> levels,
                                                          std::vector<Configs::FlightConditions> tutorial = {},
                                                          float loadInterval = 0.5f) {
    auto area = std::make_shared<Configs::DepartureAreaConfig>();
    Brackwell::Platform::SetField(*area, "Tag", std::string("gate_a"));
    Brackwell::Platform::SetField(*area, "ProductsLoadInterval", loadInterval);
    Brackwell::Platform::SetField(*area, "DepartureButtonFillDuration", 1.0f);
    Brackwell::Platform::SetField(*area, "LevelConfigs", levels);
    Brackwell::Platform::SetField(*area, "PrependingFlightConditions", tutorial);
    return area;
}

} // namespace DepartureTestData
