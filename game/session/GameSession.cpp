#include "game/session/GameSession.hpp"

#include <chrono>

#include "platform/audio/AudioService.hpp"
#include "platform/audio/SilentAudioDevice.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/tasks/TaskScheduler.hpp"
#include "platform/core/Scene.hpp"
#include "platform/rx/MessageBroker.hpp"
#include "platform/services/JsonLinesAnalyticsSdk.hpp"
#include "shell/persistence/ProductPersistentComponent.hpp"
#include "shell/products/CommonProductsData.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/startup/ProjectStartup.hpp"

namespace Brackwell::Dockmere::Game {

using namespace Brackwell::Platform;

namespace {
// Longer than any worker job of the game takes; a job that hangs fails no
// frame but stops holding the run back.
constexpr std::chrono::seconds WorkerJobLimit{10};
} // namespace

GameSession::GameSession(GameSessionSettings settings)
    : _settings(std::move(settings)),
      _pointer(_settings.Project.Pointer ? _settings.Project.Pointer : std::make_shared<PointerDevice>()),
      _summary(std::make_shared<SessionSummary>(_settings.Project.AnalyticsSdk)),
      _engine(std::make_unique<Platform::Engine>()) {
    _settings.Project.Pointer = _pointer;
    _settings.Project.AnalyticsSdk = _summary;
    if (_settings.Audio == SessionAudio::Silent) {
        _engine->System<AudioService>().UseDevice(std::make_shared<SilentAudioDevice>());
    }
}

GameSession::~GameSession() { Close(); }

void GameSession::Boot() {
    if (_context) throw InvalidOperation("The game session has already booted");
    _context = std::make_unique<Startup::ProjectContext>(*_engine, _settings.Project);
    // Without a sink of the caller's the events go to the game's own file,
    // made here, once the context has made the data folder.
    if (!_summary->HasNext()) _summary->SetNext(std::make_shared<JsonLinesAnalyticsSdk>(_context->Files()));
    _summary->Listen(*_context->Project().Resolve<MessageBroker>());
    _context->Start();
}

Startup::ProjectContext& GameSession::Context() const {
    if (!_context) throw InvalidOperation("The game session has not booted");
    return *_context;
}

void GameSession::Step(double dt) {
    _engine->Step(dt);
    ++_frames;
    FinishWorkerJobs();
}

// The one place that says how worker jobs meet the frame loop: a job started
// in a frame (the "Configs.json" parse) finishes within it, as it would in a
// device's frame time, so a run gives the same frames on a loaded machine as
// on an idle one.
void GameSession::FinishWorkerJobs() { _engine->System<TaskScheduler>().WaitForWorkers(WorkerJobLimit); }

bool GameSession::RunUntil(const std::function<bool()>& condition, double maxGameSeconds) {
    const double end = GameSeconds() + maxGameSeconds;
    while (!condition()) {
        if (_engine->IsFinished() || GameSeconds() + 1e-9 >= end) return false;
        Step(FrameStep);
    }
    return true;
}

void GameSession::RunFor(double gameSeconds) {
    const double end = GameSeconds() + gameSeconds;
    while (!_engine->IsFinished() && GameSeconds() + 1e-9 < end) Step(FrameStep);
}

void GameSession::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step(FrameStep);
}

void GameSession::Close() {
    if (!_engine->IsFinished()) {
        // A routine parked on a worker job (the configs parse) is resumed by
        // the closing frame and unwinds with the game; left waiting, it would
        // outlive the engine.
        FinishWorkerJobs();
        _engine->QueuePause(true);
        _engine->QueueQuit();
        _engine->Step(0);
    }
    _summary->StopListening();
}

std::string GameSession::StartupError() const {
    if (!_context) return {};
    // The start-up lives in the start-up scene, which stays when it stops.
    Scene* startupScene = _engine->FindScene(_engine->StartupSceneName());
    if (!startupScene) return {};
    auto container = _context->SceneContainer(*startupScene);
    if (!container) return {};
    auto startup = container->TryResolve<Startup::ProjectStartup>();
    return startup ? startup->ErrorProp().Value() : std::string();
}

std::vector<WalletEntry> GameSession::Wallet() const {
    if (!_context) return {};
    auto storage = _context->Project().TryResolve<Products::ICommonProductStorage>();
    auto data = _context->Project().TryResolve<Products::CommonProductsData>();
    if (!storage || !data) return {};
    std::vector<WalletEntry> wallet;
    for (const auto& currency : data->GetAll()) {
        std::shared_ptr<Persistence::ProductPersistentComponent> amount;
        if (!storage->TryGet(*currency.Id(), amount) || !amount) return {};
        wallet.push_back({currency.Id()->Name(), static_cast<long long>(amount->Value())});
    }
    return wallet;
}

std::string GameSession::WalletText() const {
    std::string text;
    for (const WalletEntry& entry : Wallet()) {
        if (!text.empty()) text += ", ";
        text += entry.Currency + " " + std::to_string(entry.Amount);
    }
    return text.empty() ? "not loaded" : text;
}

} // namespace Brackwell::Dockmere::Game
