// What a consumable toast shows and where: a product's amount at a world point.
#pragma once

#include <memory>

#include "platform/core/Math.hpp"
#include "shell/settings/ProductPersistenceId.hpp"

namespace Brackwell::Dockmere::Ui {

struct ConsumableToastArgs {
    ConsumableToastArgs(std::shared_ptr<const Products::ProductPersistenceId> persistenceId, int amount,
                        Platform::Vector3 worldPoint)
        : PersistenceId(std::move(persistenceId)), Amount(amount), WorldPoint(worldPoint) {}

    std::shared_ptr<const Products::ProductPersistenceId> PersistenceId;
    int Amount;
    Platform::Vector3 WorldPoint;
};

} // namespace Brackwell::Dockmere::Ui
