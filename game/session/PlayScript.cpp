/*
 * Reads a JSON list of commands, checks the whole list before anything is played, and then plays
 * it in order on a PlayDriver. Load limits the size of the file and hands its text to Parse, which
 * has ReadCommand turn each entry into a Command with the help of a CommandReader. The first bad
 * entry throws a FormatError that names its place. Run maps each command to a driver call and
 * stops at the first failure, so a command can count on those before it in the run having worked.
 */
#include "game/session/PlayScript.hpp"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>

#include "game/session/PlayDriver.hpp"
#include "game/session/SessionSummary.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/JsonDepthLimit.hpp"

namespace Brackwell::Dockmere::Game {

namespace {

// A play script is a short list; anything this size is no script of ours.
constexpr std::size_t MaxScriptBytes = 1u << 20;

using Json = nlohmann::json;

// Reads the fields of one command and throws with their full place, as in "walk.json:
// Commands[2].WalkTo.Seconds: is missing". It refers to the body without copying it, so it must
// not outlive the parsed JSON.
class CommandReader {
public:
    CommandReader(const std::string& file, std::size_t index, std::string kind, const Json& body)
        : _where(file + ": Commands[" + std::to_string(index) + "]." + kind), _body(body) {}

    // Does not return, so the readers can use a value straight after its check. An empty field
    // blames the command as a whole.
    [[noreturn]] void Fail(std::string_view field, std::string_view why) const {
        throw Platform::FormatError(_where + (field.empty() ? "" : "." + std::string(field)) + ": " + std::string(why));
    }

    std::string Text(const char* field) const {
        const Json* value = Member(field, true);
        if (!value->is_string() || value->get<std::string>().empty()) Fail(field, "must be a non-empty string");
        return value->get<std::string>();
    }

    // Whole numbers and fractions both pass, such as 5 or 0.5; zero, negative numbers and those
    // above 1e7 do not. The field is required wherever this is called, so no wait in a script is
    // without a limit.
    double Seconds() const {
        const Json* value = Member("Seconds", true);
        if (!value->is_number() || !(value->get<double>() > 0.0) || value->get<double>() > 1e7) {
            Fail("Seconds", "must be a number of game seconds above 0");
        }
        return value->get<double>();
    }

    float Reach() const {
        const Json* value = Member("Reach", false);
        // Only an absent field gets the default of 1. A Reach that is present but null goes on to
        // the number check and fails there.
        if (!value) return 1.0f;
        if (!value->is_number() || !(value->get<double>() > 0.0) || value->get<double>() > 1000.0) {
            Fail("Reach", "must be a distance in metres above 0");
        }
        return value->get<float>();
    }

    // The fallback is used only for an absent field that is not required. A number written as 3.0
    // is refused, since the JSON library reads it as a floating-point value.
    long long Integer(const char* field, bool required, long long fallback, long long least) const {
        const Json* value = Member(field, required);
        if (!value) return fallback;
        if (!value->is_number_integer() || value->get<long long>() < least) {
            Fail(field, "must be a whole number of at least " + std::to_string(least));
        }
        return value->get<long long>();
    }

    // Makes a misspelt field an error; otherwise "reach" would be passed over and the default used
    // without a word. It is called before the fields are read, so "seconds" is reported as unknown
    // rather than Seconds as missing.
    void AllowOnly(std::initializer_list<std::string_view> fields) const {
        for (const auto& [key, value] : _body.items()) {
            bool known = false;
            for (std::string_view field : fields) known = known || key == field;
            if (!known) Fail(key, "is not a field of this command");
        }
    }

private:
    // Returns null only for an optional field that is absent, which is why callers that pass true
    // use the pointer without a check. The pointer leads into the body and copies nothing.
    const Json* Member(const char* field, bool required) const {
        auto it = _body.find(field);
        if (it == _body.end()) {
            if (required) Fail(field, "is missing");
            return nullptr;
        }
        return &*it;
    }

    std::string _where;
    const Json& _body;
};

PlayScript::Command ReadCommand(const std::string& file, std::size_t index, const Json& entry) {
    const std::string where = file + ": Commands[" + std::to_string(index) + "]";
    // The single key is the command's kind and its value holds the fields. The JSON type sorts an
    // object's keys, so two commands in one object would lose the order they were written in.
    if (!entry.is_object() || entry.size() != 1) {
        throw Platform::FormatError(where + ": must be an object with exactly one command, such as {\"WalkTo\": {...}}");
    }
    PlayScript::Command command;
    command.Kind = entry.begin().key();
    const Json& body = entry.begin().value();
    if (!body.is_object()) throw Platform::FormatError(where + "." + command.Kind + ": must be an object of fields");
    CommandReader read(file, index, command.Kind, body);
    if (command.Kind == "WaitForGameplay") {
        read.AllowOnly({"Seconds"});
        command.Seconds = read.Seconds();
    } else if (command.Kind == "Press") {
        read.AllowOnly({"Path"});
        command.Path = read.Text("Path");
    } else if (command.Kind == "WalkTo") {
        read.AllowOnly({"Path", "Reach", "Seconds"});
        command.Path = read.Text("Path");
        command.Reach = read.Reach();
        command.Seconds = read.Seconds();
    } else if (command.Kind == "StandStill") {
        read.AllowOnly({"Seconds"});
        command.Seconds = read.Seconds();
    } else if (command.Kind == "WaitForObject") {
        read.AllowOnly({"Path", "Seconds"});
        command.Path = read.Text("Path");
        command.Seconds = read.Seconds();
    } else if (command.Kind == "WaitForEvent") {
        read.AllowOnly({"Name", "Count", "Seconds"});
        command.Name = read.Text("Name");
        // Count may be left out and is then 1; zero is refused.
        command.Count = static_cast<int>(read.Integer("Count", false, 1, 1));
        command.Seconds = read.Seconds();
    } else if (command.Kind == "WaitForCount") {
        read.AllowOnly({"Product", "AtLeast", "Seconds"});
        command.Name = read.Text("Product");
        command.AtLeast = read.Integer("AtLeast", true, 0, 0);
        command.Seconds = read.Seconds();
    } else if (command.Kind == "WaitForSummary") {
        read.AllowOnly({"Name", "AtLeast", "Seconds"});
        command.Name = read.Text("Name");
        const auto& names = SessionSummary::Names();
        // The name is checked here because Run reads an unknown count as 0, and a misspelt one
        // would otherwise show only when the wait ran out of time.
        if (std::find(names.begin(), names.end(), command.Name) == names.end()) {
            std::string known;
            for (std::string_view name : names) known += (known.empty() ? "" : ", ") + std::string(name);
            read.Fail("Name", "must name a summary count (" + known + "), not \"" + command.Name + "\"");
        }
        command.AtLeast = read.Integer("AtLeast", true, 0, 0);
        command.Seconds = read.Seconds();
    } else if (command.Kind == "AddToWallet") {
        read.AllowOnly({"Product", "Amount"});
        command.Name = read.Text("Product");
        command.Amount = read.Integer("Amount", true, 0, -1'000'000'000);
        // Integer takes only a lower bound, so the upper one is checked here.
        if (command.Amount > 1'000'000'000) read.Fail("Amount", "must be a whole number between -1000000000 and 1000000000");
    } else if (command.Kind == "Restart") {
        read.AllowOnly({"Seconds"});
        command.Seconds = read.Seconds();
    } else {
        // This list is written by hand and has to grow with the branches above.
        throw Platform::FormatError(where + ": unknown command \"" + command.Kind +
                                    "\" (known: WaitForGameplay, Press, WalkTo, StandStill, WaitForObject, WaitForEvent, WaitForCount, "
                                    "WaitForSummary, AddToWallet, Restart)");
    }
    return command;
}

// A currency the wallet does not list counts as 0, so a wait for a positive amount goes on until
// it appears or the time is up.
long long WalletAmount(const PlayDriver& driver, const std::string& currency) {
    for (const WalletEntry& entry : driver.Session().Wallet()) {
        if (entry.Currency == currency) return entry.Amount;
    }
    return 0;
}

} // namespace

PlayScript PlayScript::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Platform::FormatError(file.string() + ": cannot be read");
    std::string text;
    // Asks for one byte more than is allowed: if 1048577 bytes arrive the file is too large, and
    // the rest of it need not be read. A shorter file ends the read early, and gcount then gives
    // its real length.
    text.resize(MaxScriptBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Cuts off the unread zero bytes, which would not parse as JSON.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > MaxScriptBytes) throw Platform::FormatError(file.string() + ": is larger than a play script can be (1 MB)");
    return Parse(text, file.string());
}

// The file name is used only in messages, so text that did not come from a file can be parsed too.
PlayScript PlayScript::Parse(std::string_view text, const std::string& fileName) {
    Json root;
    try {
        root = Platform::ParseJsonWithDepthLimit<Json>(text);
    } catch (const std::exception& e) {
        // Whatever the parser throws becomes a FormatError with the file's name, so callers have
        // one kind of error to catch for a bad script.
        throw Platform::FormatError(fileName + ": is not JSON: " + e.what());
    }
    if (!root.is_object()) throw Platform::FormatError(fileName + ": must be an object with \"Commands\"");
    auto commands = root.find("Commands");
    if (commands == root.end() || !commands->is_array() || commands->empty()) {
        throw Platform::FormatError(fileName + ": Commands: must be a non-empty list of commands");
    }
    for (const auto& [key, value] : root.items()) {
        // Description is accepted with any value and is not kept.
        if (key != "Commands" && key != "Description") throw Platform::FormatError(fileName + ": " + key + ": is not a field of a play script");
    }
    PlayScript script;
    for (std::size_t i = 0; i < commands->size(); ++i) script._commands.push_back(ReadCommand(fileName, i, (*commands)[i]));
    return script;
}

// Gives the text used in both the log and the failure message, such as "WalkTo Pier/Boat (20 s)".
// A path is written when it is not empty and the seconds when they are above 0; Reach is left out.
std::string PlayScript::Describe(const Command& command) {
    std::ostringstream out;
    out << command.Kind;
    if (!command.Path.empty()) out << " " << command.Path;
    if (command.Kind == "WaitForEvent") out << " \"" << command.Name << "\"" << (command.Count > 1 ? " x" + std::to_string(command.Count) : "");
    if (command.Kind == "WaitForCount" || command.Kind == "WaitForSummary") out << " " << command.Name << " >= " << command.AtLeast;
    // A negative amount brings its own minus sign, so only the plus is added: +50 or -50.
    if (command.Kind == "AddToWallet") out << " " << command.Name << (command.Amount >= 0 ? " +" : " ") << command.Amount;
    if (command.Seconds > 0.0) out << " (" << command.Seconds << " s)";
    return out.str();
}

DriveResult PlayScript::Run(PlayDriver& driver, std::ostream& log) const { return Run(driver, log, 0, _commands.size()); }

// Plays the commands from first up to but not including last. With five commands, 3 and 10 play
// numbers 3 and 4; a first at or past the end plays nothing and succeeds. Messages give the index
// in the whole script, not in the part played.
DriveResult PlayScript::Run(PlayDriver& driver, std::ostream& log, std::size_t first, std::size_t last) const {
    last = std::min(last, _commands.size());
    for (std::size_t i = first; i < last; ++i) {
        const Command& c = _commands[i];
        // Success is only the starting value. A kind added to ReadCommand needs its branch here
        // too, or this value would stand and the command would be logged as done.
        DriveResult result = DriveResult::Success();
        if (c.Kind == "WaitForGameplay") {
            result = driver.WaitForGameplay(c.Seconds);
        } else if (c.Kind == "Press") {
            result = driver.PressButton(c.Path);
        } else if (c.Kind == "WalkTo") {
            result = driver.WalkTo(c.Path, c.Reach, c.Seconds);
        } else if (c.Kind == "StandStill") {
            result = driver.StandStill(c.Seconds);
        } else if (c.Kind == "WaitForObject") {
            // Find takes only active objects by default, so an object that exists but is switched
            // off keeps the wait going.
            result = driver.WaitUntil([&] { return driver.Find(c.Path) != nullptr; }, c.Seconds,
                                      "an active object at \"" + c.Path + "\"");
        } else if (c.Kind == "WaitForEvent") {
            result = driver.WaitForEvent(c.Name, c.Seconds, c.Count);
        } else if (c.Kind == "WaitForCount") {
            const std::string currency = c.Name;
            const long long least = c.AtLeast;
            result = driver.WaitUntil([&] { return WalletAmount(driver, currency) >= least; }, c.Seconds,
                                      "the wallet's " + currency + " reaching " + std::to_string(least));
            // The amount held at the end shows how far the wait got.
            if (!result) result << "; it holds " << WalletAmount(driver, currency);
        } else if (c.Kind == "WaitForSummary") {
            // Reads the summary afresh on each call, so the same lambda serves the check during
            // the wait and the figure in the failure message.
            const auto count = [&] { return driver.Session().Summary().Count(c.Name).value_or(0); };
            result = driver.WaitUntil([&] { return count() >= c.AtLeast; }, c.Seconds,
                                      "the summary's " + c.Name + " reaching " + std::to_string(c.AtLeast));
            if (!result) result << "; it is " << count();
        } else if (c.Kind == "AddToWallet") {
            result = driver.AddToWallet(c.Name, c.Amount);
        } else if (c.Kind == "Restart") {
            // Restart replaces the driver's session, so the code here asks the driver for it each
            // time and keeps no reference from one command to the next.
            result = driver.Restart(c.Seconds);
        }
        // The driver's message is wrapped with the index and the description, since on its own it
        // does not say which command of the script it came from.
        if (!result) {
            DriveResult failed = DriveResult::Failure();
            failed << "command " << i << " (" << Describe(c) << ") failed: " << result.Message();
            return failed;
        }
        log << "script: " << i << " " << Describe(c) << ": done at " << driver.Session().GameSeconds() << " s\n";
    }
    return DriveResult::Success();
}

} // namespace Brackwell::Dockmere::Game
