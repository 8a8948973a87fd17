// The passenger at the head of a counter's queue is served: once the counter
// can exchange with it, the exchange runs (cancelled when the task ends or
// the passenger is destroyed) and the task succeeds when it completes. On
// its end the passenger's queue place is released (the head leaves).
// ExchangeProgress follows the service time for the passenger's bubble.
#pragma once

#include <memory>

#include "platform/bt/BtTaskBase.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/rx/ReactiveProperty.hpp"
#include "platform/rx/ReadOnlyReactiveProperty.hpp"
#include "world/ai/CustomerTaskBase.hpp"
#include "world/customers/CustomerBlackboard.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class ServeSelfAtProductExchangerTask
    : public Platform::BtTaskBase<ServeSelfAtProductExchangerTask, Ai::CustomerTaskBase<CustomerBlackboard>> {
public:
    ServeSelfAtProductExchangerTask() = default;
    ServeSelfAtProductExchangerTask(const ServeSelfAtProductExchangerTask& other) : BtTaskBase(other) {}

    Platform::TaskStatus OnUpdate() override;

    Platform::ReadOnlyReactiveProperty<float> ExchangeProgress() const { return _exchangeProgress->AsReadOnly(); }

protected:
    void OnAfterStart() override;
    void OnBeforeEnd() override;

private:
    struct Run {
        bool Completed = false;
    };

    std::shared_ptr<Platform::ReactiveProperty<float>> _exchangeProgress = std::make_shared<Platform::ReactiveProperty<float>>(0.0f);
    std::unique_ptr<Platform::CancellationTokenSource> _taskCts;
    std::shared_ptr<Run> _run;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters
