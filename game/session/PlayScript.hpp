// A headless playthrough written as data: a JSON file of play-driver steps
// that `dockmere --headless --script FILE` replays, so a playthrough can be
// rerun without writing C++. The file holds
//     { "Commands": [ { "<Command>": { fields } }, ... ] }
// with one command per entry:
//     WaitForGameplay  { "Seconds" }                     the gameplay scene is up
//     Press            { "Path" }                        tap the UI element at that object path
//     WalkTo           { "Path", "Reach", "Seconds" }    walk the player to that object
//     StandStill       { "Seconds" }                     let go and wait
//     WaitForObject    { "Path", "Seconds" }             an active object is at that path (a
//                                                        station that opens, a tutorial step)
//     WaitForEvent     { "Name", "Count", "Seconds" }    the analytics event has come Count times
//     WaitForCount     { "Product", "AtLeast", "Seconds" } the wallet holds at least that many
//     WaitForSummary   { "Name", "AtLeast", "Seconds" }  the run's summary count of that name
//                                                        (PassengersServed, FlightsCompleted,
//                                                        UnlocksOpened) reaches AtLeast
//     AddToWallet      { "Product", "Amount" }           add that many (or take them, when
//                                                        negative) to the wallet: money a run
//                                                        gives rather than earning it by flights
//     Restart          { "Seconds" }                     close the game as a phone does (the
//                                                        pause writes the save), launch it again
//                                                        on that save and wait for the gameplay
//                                                        scene; the summary counts start again
//                                                        from zero, WaitForEvent counts go on
// "Seconds" are game seconds and bound each wait; "Reach" (metres, default
// 1) and "Count" (default 1) may be left out. Load checks the whole file
// first and names the file, the command's index and the field at fault.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "game/session/DriveResult.hpp"

namespace Brackwell::Dockmere::Game {

class PlayDriver;

class PlayScript {
public:
    struct Command {
        std::string Kind;
        std::string Path;
        std::string Name;
        double Seconds = 0.0;
        float Reach = 1.0f;
        int Count = 1;
        long long AtLeast = 0;
        long long Amount = 0;
    };

    // Throws FormatError naming the file and the field when the file cannot
    // be read or a command is malformed.
    static PlayScript Load(const std::filesystem::path& file);
    static PlayScript Parse(std::string_view text, const std::string& fileName);

    const std::vector<Command>& Commands() const { return _commands; }

    // Runs the commands in order on a booted driver, writing one line per
    // command to log; stops at the first that fails, naming it.
    DriveResult Run(PlayDriver& driver, std::ostream& log) const;
    // The same for the commands [first, last) only (last is clamped to the
    // end), so a test can look at the game between two parts of a script.
    DriveResult Run(PlayDriver& driver, std::ostream& log, std::size_t first, std::size_t last) const;

    // "WalkTo Harbour/Printer" and the like, for the log and for failures.
    static std::string Describe(const Command& command);

private:
    std::vector<Command> _commands;
};

} // namespace Brackwell::Dockmere::Game
