// The game's base payout for bonus features: an amount of one currency.
#pragma once

#include <memory>

#include "shell/settings/ProductPersistenceId.hpp"

namespace Brackwell::Dockmere::Rewards {

struct CommonReward {
    std::shared_ptr<const Products::ProductPersistenceId> ProductPersistenceId;
    int Amount = 0;
};

} // namespace Brackwell::Dockmere::Rewards
