/*
 * Plays timelines on a stepped engine and checks which markers fire, in what order, and when the
 * end is reported. Flight receives the signals and writes their names to a shared journal, and a
 * subscription adds "stopped" to the same journal, so one list shows the order of both. Use
 * installs the asset, Play arms it, and nothing fires until a frame runs. Markers address their
 * receivers by name, and a name without a receiver only causes a warning.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/timeline/ITimelineSignalReceiver.hpp"
#include "platform/timeline/TimelinePlayer.hpp"

using namespace Brackwell::Platform;

namespace {

using Journal = std::vector<std::string>;

class Flight : public ComponentBase<Flight>, public ITimelineSignalReceiver {
public:
    explicit Flight(Journal* journal) : _journal(journal) {}
    // Optional hook, run after the journal entry, that lets a test act from inside a signal.
    std::function<void(const std::string&)> OnSignalDo;
    void RegisterTimelineSignals(const Register& on) override {
        for (const char* name : {"Timeline_Internal_OnPointReach", "Timeline_Internal_OnCompleted", "A", "B"}) {
            // Copies the name into the callback, which may run long after this loop has ended.
            on(name, [this, n = std::string(name)] {
                _journal->push_back(n);
                if (OnSignalDo) OnSignalDo(n);
            });
        }
    }

private:
    Journal* _journal;
};

class TimelinePlayerTest : public ::testing::Test {
protected:
    // A power of two, so sums of steps are exact in binary: 8 frames are 0.25 s and 16 are 0.5 s,
    // with no rounding near a marker.
    static constexpr double Dt = 1.0 / 32;

    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        object = &engine.CreateObject("Departure");
        flight = &object->AddComponent<Flight>(&journal);
        // The raw pointer dangles once a test destroys the object; the handle then gives null,
        // which TearDown relies on.
        flightHandle = Handle<Flight>(flight);
        player = &object->AddComponent<TimelinePlayer>();
        stopped = player->SubscribeStopped([this] { journal.push_back("stopped"); });
    }
    // The object may have been destroyed by the test.
    void TearDown() override {
        if (Flight* f = flightHandle.Get()) f->OnSignalDo = nullptr;
    }
    void Use(float duration, std::vector<TimelineMarker> markers) {
        player->SetAsset(std::make_shared<TimelineAsset>(duration, std::move(markers)));
    }
    void Frames(int n) { engine.RunFrames(n, Dt); }

    // Declared before the engine and thus destroyed after it, because components hold a pointer to
    // it. The subscription is declared last and goes first.
    Journal journal;
    Engine engine;
    GameObject* object = nullptr;
    Flight* flight = nullptr;
    Handle<Flight> flightHandle;
    TimelinePlayer* player = nullptr;
    Disposable stopped;
};

} // namespace

TEST_F(TimelinePlayerTest, ATimelineWithoutAnEndMarkerStillEnds) {
    Use(1.0f, {{0.5f, "Timeline_Internal_OnPointReach"}});
    player->Play();
    EXPECT_TRUE(journal.empty()) << "nothing fires inside Play";
    Frames(16);
    EXPECT_EQ(journal, (Journal{"Timeline_Internal_OnPointReach"}));
    EXPECT_TRUE(player->IsPlaying());
    // The second 16 frames bring the time to 1.0, the duration, which ends the play by itself.
    Frames(16);
    EXPECT_EQ(journal, (Journal{"Timeline_Internal_OnPointReach", "stopped"}));
    EXPECT_FALSE(player->IsPlaying());
    Frames(32);
    EXPECT_EQ(journal.size(), 2u) << "stopped is raised once";
}

TEST_F(TimelinePlayerTest, MarkersFireOnceInTimeThenAuthoredOrderAndStoppedComesLast) {
    // Written out of order on purpose. Firing goes by time, B and A tie at 0.25 and keep their
    // written order, and the marker at 9.0 lies past the 0.5 s duration.
    Use(0.5f, {{0.5f, "Timeline_Internal_OnCompleted"}, {0.25f, "B"}, {0.25f, "A"}, {0.0f, "Timeline_Internal_OnPointReach"},
               {9.0f, "A"}});
    player->Play();
    Frames(1);
    EXPECT_EQ(journal, (Journal{"Timeline_Internal_OnPointReach"})) << "a marker at 0 fires at the first step";
    engine.Step(5.0); // one long step crosses everything
    EXPECT_EQ(journal, (Journal{"Timeline_Internal_OnPointReach", "B", "A", "Timeline_Internal_OnCompleted", "A",
                                "stopped"}))
        << "a marker past the end fires at the end";
}

TEST_F(TimelinePlayerTest, PlayRestartsFromZeroWhilePlaying) {
    Use(1.0f, {{0.25f, "A"}});
    player->Play();
    Frames(16);
    player->Play();
    EXPECT_EQ(player->Time(), 0.0);
    // Sixteen frames passed the marker at 0.25 once; these eight reach it again from zero, and the
    // 24 below complete the full second.
    Frames(8);
    EXPECT_EQ(journal, (Journal{"A", "A"})) << "the marker fires again in the new play, with no stop between";
    Frames(24);
    EXPECT_EQ(journal.back(), "stopped");
}

TEST_F(TimelinePlayerTest, StopDeactivationAndDestructionEachEndThePlay) {
    // Ten seconds is far more than the few frames run here, so no play can end by itself.
    Use(10.0f, {});
    player->Stop();
    EXPECT_TRUE(journal.empty()) << "stopping an idle player raises nothing";
    player->Play();
    Frames(1);
    player->Stop();
    EXPECT_EQ(journal, (Journal{"stopped"}));
    player->Play();
    object->SetActive(false);
    // Deactivation stops the play at once, without a frame.
    EXPECT_EQ(journal, (Journal{"stopped", "stopped"}));
    EXPECT_THROW(player->Play(), InvalidOperation) << "an inactive player cannot play";
    object->SetActive(true);
    player->Play();
    Destroy(*object);
    Frames(1);
    EXPECT_EQ(journal, (Journal{"stopped", "stopped", "stopped"}));
}

TEST_F(TimelinePlayerTest, AReceiverThatStopsThePlayEndsTheBatch) {
    Use(1.0f, {{0.25f, "A"}, {0.25f, "B"}});
    // Both markers fall due in the same step. Stopping during A raises "stopped" right there, and
    // B is dropped although it was due.
    flight->OnSignalDo = [&](const std::string&) { player->Stop(); };
    player->Play();
    Frames(8);
    EXPECT_EQ(journal, (Journal{"A", "stopped"}));
}

TEST_F(TimelinePlayerTest, PlayOnAwakeZeroDurationAndUnknownReceivers) {
    LogCapture capture;
    auto& other = engine.CreateObject("Other");
    // Deactivated before the player is added, so that the automatic play waits until the
    // subscription below is in place.
    other.SetActive(false);
    auto& p = other.AddComponent<TimelinePlayer>(std::make_shared<TimelineAsset>(0.0f, std::vector<TimelineMarker>{{0.0f, "Nobody"}}),
                                                 true);
    int ends = 0;
    auto sub = p.SubscribeStopped([&] { ++ends; });
    other.SetActive(true);
    EXPECT_TRUE(p.IsPlaying());
    Frames(1);
    EXPECT_EQ(ends, 1) << "a zero-length timeline ends at its first step";
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    p.Play();
    Frames(1);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1) << "an unknown receiver warns once";
    EXPECT_THROW(TimelinePlayer().Play(), Exception);
}

TEST(TimelineAssetTest, BadDocumentsAreRefused) {
    // A small valid document, so the refusals below can't come from a parser that rejects
    // everything.
    EXPECT_NO_THROW(TimelineAsset::FromJson(nlohmann::json::parse(R"({"Duration": 2, "Markers": [{"Time": 1, "Receiver": "A"}]})")));
    // Each text is valid JSON, so the error must come from the timeline's own checks. 1e300 is a
    // fine double but lies outside the range of float, and a missing Duration is refused as well.
    for (const char* bad : {R"({"Duration": -1})", R"({"Markers": []})", R"({"Duration": 1, "Markers": [{"Time": -2, "Receiver": "A"}]})",
                            R"({"Duration": 1, "Markers": [{"Time": 0.5, "Receiver": ""}]})", R"([1, 2])",
                            R"({"Duration": "long"})", R"({"Duration": 1e300})",
                            R"({"Duration": 1, "Markers": [{"Time": -1e300, "Receiver": "A"}]})"}) {
        EXPECT_THROW(TimelineAsset::FromJson(nlohmann::json::parse(bad)), FormatError) << bad;
    }
}
