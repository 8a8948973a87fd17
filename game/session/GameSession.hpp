// One run of the game, the same for every runner (the window, the headless
// run, the screenshot, every whole-game test): boot the project context and
// its start-up, step at the game's fixed rate under one worker policy, run
// until a condition or for a span of game time, close as a phone closes an
// app (pause, then quit), and read the wallet and the run's summary counts.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/session/SessionSummary.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/PointerDevice.hpp"
#include "shell/startup/ProjectContext.hpp"

namespace Brackwell::Dockmere::Game {

enum class SessionAudio {
    // The machine's sound output (the window).
    Device,
    // Nothing is opened: headless runs, screenshots and tests, which must
    // not depend on, or complain about, a sound card.
    Silent,
};

struct GameSessionSettings {
    Startup::ProjectContextSettings Project;
    SessionAudio Audio = SessionAudio::Silent;
};

// One currency of the wallet with its amount.
struct WalletEntry {
    std::string Currency;
    long long Amount = 0;
};

class GameSession {
public:
    // The game's target rate; fixed-step runs use it.
    static constexpr double FrameStep = 1.0 / 30.0;

    // Makes the engine and the pointer device (the settings' one, or a new
    // one); nothing of the game runs before Boot.
    explicit GameSession(GameSessionSettings settings = {});
    // Closes the game if it is still running.
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Builds the project context and loads the start-up scene. Throws
    // ContentError for bad content and IoError for an unusable data folder.
    void Boot();

    Platform::Engine& Engine() { return *_engine; }
    // InvalidOperation before Boot.
    Startup::ProjectContext& Context() const;
    bool IsBooted() const { return _context != nullptr; }
    // The game's one pointer: the window feeds it, tests press it.
    const std::shared_ptr<Platform::PointerDevice>& Pointer() const { return _pointer; }

    // One frame of dt (a window's real frame time, or FrameStep), then the
    // worker policy.
    void Step(double dt = FrameStep);
    // Fixed steps until the condition holds (checked before each step) or
    // the game has run maxGameSeconds more, or quit; returns whether it held.
    bool RunUntil(const std::function<bool()>& condition, double maxGameSeconds);
    // Fixed steps for this much game time (or until the game quits).
    void RunFor(double gameSeconds);
    // This many fixed steps.
    void RunFrames(int frames);

    double GameSeconds() { return _engine->GetTime().GameTime(); }
    long long Frames() const { return _frames; }
    bool IsFinished() const { return _engine->IsFinished(); }

    // Pause (saves get written), quit, and a zero-length frame that delivers
    // both and tears the scenes down. The project context stays readable
    // (the wallet, the content) until the session goes. Does nothing the
    // second time.
    void Close();

    // Why the start-up stopped (a missing "Configs.json", a scene that
    // cannot be built); empty while it runs or once it has finished.
    std::string StartupError() const;

    // Each currency with its amount; empty while the wallet is not loaded (a
    // start-up that stopped early).
    std::vector<WalletEntry> Wallet() const;
    // "Money 100, ..."; "not loaded" for an empty wallet.
    std::string WalletText() const;

    // What this run has achieved (passengers served, flights completed,
    // unlocks opened), counted from Boot on; a later session on the same
    // save starts again from zero.
    const SessionSummary& Summary() const { return *_summary; }

private:
    void FinishWorkerJobs();

    GameSessionSettings _settings;
    std::shared_ptr<Platform::PointerDevice> _pointer;
    // In front of the settings' analytics sink (or the game's own file).
    std::shared_ptr<SessionSummary> _summary;
    std::unique_ptr<Platform::Engine> _engine;
    std::unique_ptr<Startup::ProjectContext> _context;
    long long _frames = 0;
};

} // namespace Brackwell::Dockmere::Game
