// One session: its number and the game-clock second it started at.
#pragma once

namespace Brackwell::Utils::App {

struct AppSessionDef {
    int Number = 0;
    double StartGameTime = 0;
};

} // namespace Brackwell::Utils::App
