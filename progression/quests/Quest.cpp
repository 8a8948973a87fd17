/*
 * Counts matching progress reports and moves the quest through its states. Reports arrive through
 * one broker subscription, raise the amount and then try the next moves; TrySetState holds the
 * transition rules, and each successful move ends in Publish. Init restores a saved state by
 * force, and Start opens the subscription if the restored state still needs it. The subscription
 * captures this, so it has to be disposed before the object goes away.
 */
#include "progression/quests/Quest.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "progression/quests/QuestMessages.hpp"

namespace Brackwell::Quests {

DOCKMERE_REGISTER(Component, Quest, "Quest");

template <class V>
void Quest::Fields(V& v) {
    QuestBase::Fields(v);
    v.Required("Data", _data).Field("IsRewardedAutomatically", _isRewardedAutomatically);
}

DOCKMERE_FIELDS(Quest);

Quest::Quest(const Quest& other)
    : ComponentBase(other), Platform::IInjectable(other), _data(other._data),
      _isRewardedAutomatically(other._isRewardedAutomatically) {}

Quest::~Quest() { _targetSubscription.Dispose(); }

void Quest::Construct(std::shared_ptr<Platform::MessageBroker> messages, std::shared_ptr<Platform::Container> container,
                      std::shared_ptr<const QuestSourcePersistenceId> sourceId) {
    _messages = std::move(messages);
    _container = container;
    _sourceId = std::move(sourceId);
}

void Quest::Construct(Platform::Resolver& resolver) {
    Construct(resolver.Resolve<Platform::MessageBroker>(), resolver.Scope().shared_from_this(),
              resolver.TryResolve<QuestSourcePersistenceId>());
}

void Quest::Awake() {
    _originalName = GetGameObject().Name();
    _awoken = true;
}

// A quest restored straight to Completed or Rewarded before its start counts
// nothing more.
void Quest::Start() {
    // Reports are counted in None too, so progress made before the quest is set running is not
    // lost.
    if (_state == QuestState::None || _state == QuestState::Running) Subscribe();
}

void Quest::OnDestroy() { StopCounting(); }

void Quest::Subscribe() {
    // Start and a move to Running can both get here; the first test keeps a single subscription,
    // without which a report would count twice.
    if (!_targetSubscription.IsDisposed() || !_messages || !_data) return;
    _targetSubscription = _messages->Receive<QuestTargetCompleted>().Subscribe(
        [this](const QuestTargetCompleted& message) { OnTargetCompleted(message); });
}

void Quest::StopCounting() { _targetSubscription.Dispose(); }

void Quest::OnTargetCompleted(const QuestTargetCompleted& message) {
    if (!_data || !_data->Target() || !_data->Target()->Equals(message.Target.get())) return;
    _amount += message.Amount;
    if (_messages) _messages->Publish(QuestTargetCounted{this, message.Amount});
    // Refused until the quest is running and has enough. With an amount of 3, reports of 2 and 1
    // give 2 (refused), then 3 (completed). The Rewarded attempt below relies on the same check,
    // as it needs Completed first.
    TrySetState(QuestState::Completed, false);
    if (_isRewardedAutomatically) TrySetState(QuestState::Rewarded, false);
}

bool Quest::IsCompleted() const { return _data && _amount >= _data->Amount(); }

bool Quest::TrySetState(QuestState state, bool force) {
    switch (state) {
    case QuestState::Running:
        if (_state != QuestState::None && !force) return false;
        if (IsCompleted()) {
            // Enough is counted already: one move, straight to Completed.
            StopCounting();
            _state = QuestState::Completed;
        } else {
            _state = QuestState::Running;
            // Before the object has started, Start does the subscribing instead.
            if (HasStarted()) Subscribe();
        }
        break;
    case QuestState::Completed:
        if (!force && !(_state == QuestState::Running && IsCompleted())) return false;
        StopCounting();
        _state = QuestState::Completed;
        break;
    case QuestState::Rewarded:
        if (!force && _state != QuestState::Completed) return false;
        if (_data && _data->Reward()) {
            // Give is called before the state changes, so listeners to QuestStateChanged hear of
            // it afterwards. The scope is held weakly and must still be alive for the reward to be
            // given.
            if (auto container = _container.lock()) _data->Reward()->Give(*container);
        }
        _state = QuestState::Rewarded;
        break;
    case QuestState::None:
        return false;
    }
    Publish();
    return true;
}

void Quest::Publish() {
    if (_messages) _messages->Publish(QuestStateChanged{this});
    // Built from the name stored in Awake, so suffixes do not pile up; before Awake there is no
    // stored name to build from.
    if (_awoken) GetGameObject().SetName(_originalName + "_" + std::string(EnumName(_state)));
}

// The saved amount is kept: a counting quest resumes where it was. A target
// that can tell it is already done (an unlocker that opened meanwhile)
// raises it to what it computes.
void Quest::Init(QuestState state, int amount) {
    int computed = 0;
    auto container = _container.lock();
    if (_data && _data->Target() && container && _data->Target()->TryCalculateCompletedAmount(*container, computed)) {
        _amount = std::max(amount, computed);
    } else {
        _amount = amount;
    }
    // Forced, because a saved state may skip steps. A saved Running with 2 of 5 becomes Completed
    // at once if the target computes 5. A saved None is refused and publishes nothing.
    TrySetState(state, true);
    if (_state == QuestState::Completed && _isRewardedAutomatically) TrySetState(QuestState::Rewarded, false);
}

void Quest::ForceCompletionIfPossible() {
    if (_state != QuestState::Running) return;
    TrySetState(QuestState::Completed, true);
    if (_isRewardedAutomatically) TrySetState(QuestState::Rewarded, false);
}

} // namespace Brackwell::Quests
