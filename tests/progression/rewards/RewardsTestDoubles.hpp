// Doubles the reward features share in tests: a common reward of a fixed
// amount, a wallet of one currency, and a player service without a character
// (the reward effect then ends with its "needs the player" error, which the
// tests that pay capture).
#pragma once

#include <memory>
#include <vector>

#include "platform/text/Guid.hpp"
#include "progression/rewards/ICommonRewardService.hpp"
#include "shell/persistence/ProductPersistentComponent.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/settings/ProductPersistenceId.hpp"
#include "world/player/IPlayerCharacterService.hpp"

namespace Brackwell::Dockmere::Rewards::Testing {

inline std::shared_ptr<const Products::ProductPersistenceId> MoneyId() {
    static const auto id = Products::ProductPersistenceId::Create("Money", Platform::Guid::NewGuid());
    return id;
}

class FixedCommonReward : public ICommonRewardService {
public:
    explicit FixedCommonReward(int amount) : Amount(amount) {}
    CommonReward CalculateReward() override {
        ++Calls;
        return CommonReward{MoneyId(), Amount};
    }
    int Amount = 0;
    int Calls = 0;
};

class OneCurrencyWallet : public Products::ICommonProductStorage {
public:
    OneCurrencyWallet() { Money->SetValue(0); }
    void Init() override {}
    bool TryGet(const Products::ProductPersistenceId& id,
                std::shared_ptr<Persistence::ProductPersistentComponent>& component) const override {
        if (!id.Equals(MoneyId().get()) || !HasMoney) return false;
        component = Money;
        return true;
    }
    std::vector<std::shared_ptr<Persistence::ProductPersistentComponent>> GetAll() const override { return {Money}; }
    bool Has(const Products::ProductPersistenceId& id) const override { return id.Equals(MoneyId().get()); }

    std::shared_ptr<Persistence::ProductPersistentComponent> Money =
        std::make_shared<Persistence::ProductPersistentComponent>();
    bool HasMoney = true;
};

class NoPlayer : public Gameplay::Player::IPlayerCharacterService {
public:
    Gameplay::Characters::CharacterBase* Character() const override { return nullptr; }
    void Init() override {}
    void Run() override {}
    bool IsPlayerCharacter(const Gameplay::Characters::CharacterBase&) const override { return false; }
    Platform::Task<> PlayFlexAsync(Platform::CancellationToken) override { co_return; }
    Platform::Task<> PlaySpeedUpAsync(Platform::CancellationToken) override { co_return; }
};

} // namespace Brackwell::Dockmere::Rewards::Testing
