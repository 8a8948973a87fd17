// Stand-ins shared by the level tests: a level object and an unlocker core
// that record what the level does to them, a state view whose sequences can
// be held open, an in-memory save and a recording analytics sink.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/analytics/IAnalyticsService.hpp"
#include "foundation/persistence/IPersistenceService.hpp"
#include "level/level/LevelObjectBehaviourBase.hpp"
#include "level/unlockers/UnlockerCore.hpp"
#include "level/unlockers/UnlockerStateView.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/rx/Subject.hpp"
#include "platform/tasks/CompletionSource.hpp"

namespace Brackwell::Dockmere::Level::Testing {

struct EventLog {
    std::vector<std::string> Lines;
    void Add(std::string line) { Lines.push_back(std::move(line)); }
    std::vector<std::string> Take() {
        // A moved-from vector has no promised content, so it is cleared to start the next stretch
        // empty. Each Take thus returns just the lines added since the one before.
        auto out = std::move(Lines);
        Lines.clear();
        return out;
    }
};

class RecordingObject : public Platform::ComponentBase<RecordingObject, LevelObjectBehaviourBase> {
public:
    std::shared_ptr<EventLog> Log;
    bool FailInit = false;
    int Inits = 0;
    int Runs = 0;

protected:
    void OnInit() override {
        // Counted and logged before the possible throw, so an object that fails still shows Inits
        // as 1 and has its "Init" line.
        ++Inits;
        if (Log) Log->Add("Init " + GetGameObject().Name());
        if (FailInit) throw std::runtime_error(GetGameObject().Name() + " has no config");
    }
    void OnRun() override {
        ++Runs;
        if (Log) Log->Add("Run " + GetGameObject().Name());
    }
};

// Opens when told; a late subscriber to an open core hears it at once.
class ManualCore : public Platform::ComponentBase<ManualCore, UnlockerCore> {
public:
    bool Unlocked = false;
    int Amount = 0;
    bool Active = true;
    int Refreshes = 0;
    // Refresh opens the core when this is set.
    bool OpenOnRefresh = false;
    // Holds the initial state and the later changes in one list, in the order they came.
    std::vector<UnlockerState> States;

    void Open() {
        // Set before the emission, so a subscriber that asks IsUnlocked from its callback already
        // gets true.
        Unlocked = true;
        _unlock->OnNext(Platform::Unit{});
    }
    // Emits again without changing anything (a noisy core).
    void EmitAgain() { _unlock->OnNext(Platform::Unit{}); }

    void Init(const std::shared_ptr<const Configs::ConfigsData>&) override {}
    void SetInitState(UnlockerState state) override { States.push_back(state); }
    void Run() override {}
    bool IsUnlocked() const override { return Unlocked; }
    Platform::Observable<Platform::Unit> OnUnlockAsObservable() const override {
        // The choice is made when this is called. A caller that comes after opening gets a single
        // value and isn't attached to the subject, so it doesn't hear a later EmitAgain.
        if (Unlocked) return Platform::Return(Platform::Unit{});
        return *_unlock;
    }
    void ChangeState(UnlockerState state) override { States.push_back(state); }
    void SetUnlockActive(bool active) override { Active = active; }
    int GetAmount() const override { return Amount; }
    void Refresh() override {
        ++Refreshes;
        // An open core only counts the refresh; the check keeps it from emitting a second time.
        if (OpenOnRefresh && !Unlocked) Open();
    }

private:
    std::shared_ptr<Platform::Subject<Platform::Unit>> _unlock = std::make_shared<Platform::Subject<Platform::Unit>>();
};

// Logs "<unlocker> <state>" on every init and change; a change to the held
// state waits until Release.
class GatedView : public Platform::ComponentBase<GatedView, UnlockerStateView> {
public:
    std::shared_ptr<EventLog> Log;
    std::string Tag;
    std::optional<UnlockerState> HoldOn;
    // Deactivated while the initial state is not NotLocking, active otherwise.
    Platform::Handle<Platform::GameObject> ShownWhenOpen;
    // Nothing here renews the gate after Release, so a test that wants to hold a second change
    // puts in a new source.
    std::shared_ptr<Platform::CompletionSource<>> Gate = std::make_shared<Platform::CompletionSource<>>();

    void Release() { Gate->TrySetResult(); }

    class Presenter : public IUnlockerStatePresenter {
    public:
        explicit Presenter(GatedView& view) : _view(view) {}
        void Init(UnlockerState state) override {
            GatedView* view = _view.Get();
            if (view->Log) view->Log->Add(view->Tag + " init " + std::string(EnumName(state)));
            if (auto* shown = view->ShownWhenOpen.Get()) shown->SetActive(state == UnlockerState::NotLocking);
        }
        Platform::Task<> ChangeStateAsync(UnlockerState state, Platform::CancellationToken ct) override {
            // Comes before the logging, so a change cancelled in advance leaves no line.
            ct.ThrowIfCancellationRequested();
            GatedView* view = _view.Get();
            if (view->Log) view->Log->Add(view->Tag + " " + std::string(EnumName(state)));
            if (view->HoldOn && *view->HoldOn == state) {
                // The local copy keeps the source alive during the wait, even if the view is
                // destroyed or its Gate replaced meanwhile.
                auto gate = view->Gate;
                co_await gate->Wait(ct);
                // The view is looked up again because it may have gone during the wait. A held
                // change gives two lines, the state when it begins and the same with "done" after
                // Release; a change that isn't held gives only the first.
                if (GatedView* after = _view.Get(); after && after->Log) after->Log->Add(after->Tag + " " + std::string(EnumName(state)) + " done");
            }
        }

    private:
        Platform::Handle<GatedView> _view;
    };

    std::shared_ptr<IUnlockerStatePresenter> CreatePresenter(Platform::Container&) override {
        return std::make_shared<Presenter>(*this);
    }
};

class MemoryPersistence : public ::Brackwell::Utils::Persistence::IPersistenceService {
public:
    using PersistenceId = ::Brackwell::Utils::Persistence::PersistenceId;
    using PersistentObject = ::Brackwell::Utils::Persistence::PersistentObject;

    bool TryGet(const std::shared_ptr<const PersistenceId>& id, std::shared_ptr<PersistentObject>& obj) const override {
        // Cleared first, so a failed lookup never leaves the caller with an older object.
        obj = nullptr;
        if (!id) return false;
        for (const auto& o : Objects)
            if (o->Id() && o->Id()->Equals(id.get())) {
                obj = o;
                return true;
            }
        return false;
    }
    std::shared_ptr<PersistentObject> Create(const std::shared_ptr<const PersistenceId>& id) override {
        std::shared_ptr<PersistentObject> existing;
        // A second Create for the same id throws, so callers have to try TryGet first.
        if (TryGet(id, existing)) throw Platform::InvalidOperation("exists");
        Objects.push_back(std::make_shared<PersistentObject>(id));
        // The list and the caller share the object, so a test sees later changes to it through
        // Objects.
        return Objects.back();
    }
    std::vector<std::shared_ptr<PersistentObject>> Objects;
};

class RecordingAnalytics : public ::Brackwell::Utils::Analytics::IAnalyticsService {
public:
    struct Report {
        std::string Key;
        std::string Name;
        int Amount = 0;
    };
    void ReportEvent(std::string_view key, const ::Brackwell::Utils::Analytics::AnalyticsMessage* message) override {
        Report report{std::string(key), {}, 0};
        // An event without a message is still recorded, with an empty name and amount 0. Where the
        // fields are present, "Name" must hold a string and "Amount" a 32-bit integer, or std::get
        // throws.
        if (message) {
            if (const auto* name = message->Find("Name")) report.Name = std::get<std::string>(*name);
            if (const auto* amount = message->Find("Amount")) report.Amount = std::get<std::int32_t>(*amount);
        }
        Reports.push_back(report);
        if (Log) Log->Add("Report " + report.Key + " " + report.Name);
    }
    void SendEventsBuffer() override {}
    std::vector<Report> Reports;
    std::shared_ptr<EventLog> Log;
};

} // namespace Brackwell::Dockmere::Level::Testing
