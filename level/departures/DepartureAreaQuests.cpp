/*
 * Forwards two streams of a departure area, its taken seat count and its launch button, to the
 * message broker as quest progress carrying the area's id. The constructor only stores and checks
 * what it is given. Nothing is published until Run subscribes, and Dispose ends both
 * subscriptions.
 */
#include "level/departures/DepartureAreaQuests.hpp"

#include "level/quests/PlaneBoardCustomerQuestTargetData.hpp"
#include "level/quests/PlaneLaunchQuestTargetData.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/rx/Pair.hpp"

namespace Brackwell::Dockmere::Level::Departures {

using namespace Brackwell::Platform;

DepartureAreaQuests::DepartureAreaQuests(std::shared_ptr<AircraftSeats> seats,
                                         std::shared_ptr<DepartureButtonPresenter> departureButtonPresenter,
                                         std::shared_ptr<MessageBroker> messages,
                                         std::shared_ptr<const LevelObjectPersistenceId> persistenceId)
    : _seats(std::move(seats)), _departureButtonPresenter(std::move(departureButtonPresenter)), _messages(std::move(messages)),
      _persistenceId(std::move(persistenceId)) {
    if (!_seats) throw ArgumentNull("seats");
    if (!_departureButtonPresenter) throw ArgumentNull("departureButtonPresenter");
    if (!_messages) throw ArgumentNull("messages");
}

// Call it once: a second call would add a second pair of subscriptions and publish each message
// twice.
void DepartureAreaQuests::Run() {
    // Pairwise needs two values, so the first count seen is only a baseline and publishes nothing.
    _seats->TakenCountProp()
        .Pairwise()
        .Subscribe([this](const Pair<int>& pair) {
            // A change from 2 to 5 seats publishes one message with amount 3.
            if (pair.Current > pair.Previous) {
                _messages->Publish(Quests::PlaneBoardCustomerQuestTargetData::CreateCompleteMessage(_persistenceId,
                                                                                                    pair.Current - pair.Previous));
            }
        })
        .AddTo(_disposables);
    _departureButtonPresenter->OnClickAsObservable()
        .Subscribe([this](const Unit&) {
            _messages->Publish(Quests::PlaneLaunchQuestTargetData::CreateCompleteMessage(_persistenceId, 1));
        })
        .AddTo(_disposables);
}

} // namespace Brackwell::Dockmere::Level::Departures
