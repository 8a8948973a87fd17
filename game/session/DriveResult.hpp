// The outcome of one step of driving the game: done, or why not. The test
// driver turns it into a test assertion, the play script into its exit line.
#pragma once

#include <sstream>
#include <string>
#include <utility>

namespace Brackwell::Dockmere::Game {

class DriveResult {
public:
    static DriveResult Success() { return DriveResult(true); }
    static DriveResult Failure() { return DriveResult(false); }

    explicit operator bool() const { return _ok; }
    const std::string& Message() const { return _message; }

    template <class T>
    DriveResult& operator<<(const T& value) {
        std::ostringstream out;
        out << value;
        _message += out.str();
        return *this;
    }

private:
    explicit DriveResult(bool ok) : _ok(ok) {}

    bool _ok;
    std::string _message;
};

} // namespace Brackwell::Dockmere::Game
