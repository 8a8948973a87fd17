// The quest progress a departure area publishes: one boarding message per
// rise of the taken seats (by the rise), none for the clear after a flight,
// and one launch message per launch-pad signal.
#pragma once

#include <memory>

#include "level/departures/AircraftSeats.hpp"
#include "level/departures/DepartureButtonPresenter.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/rx/MessageBroker.hpp"
#include "shell/settings/LevelObjectPersistenceId.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class DepartureAreaQuests : public Platform::IDisposable {
public:
    DepartureAreaQuests(std::shared_ptr<AircraftSeats> seats, std::shared_ptr<DepartureButtonPresenter> departureButtonPresenter,
                        std::shared_ptr<Platform::MessageBroker> messages,
                        std::shared_ptr<const LevelObjectPersistenceId> persistenceId);
    ~DepartureAreaQuests() override { Dispose(); }

    void Run();
    void Dispose() override { _disposables.Dispose(); }

private:
    std::shared_ptr<AircraftSeats> _seats;
    std::shared_ptr<DepartureButtonPresenter> _departureButtonPresenter;
    std::shared_ptr<Platform::MessageBroker> _messages;
    std::shared_ptr<const LevelObjectPersistenceId> _persistenceId;
    Platform::CompositeDisposable _disposables;
};

} // namespace Brackwell::Dockmere::Level::Departures
