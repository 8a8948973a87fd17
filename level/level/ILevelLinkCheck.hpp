// A check of how the level is wired, run by the level service before it
// registers anything: a level authored wrong stops the start with one message
// instead of failing piecemeal while it plays.
#pragma once

namespace Brackwell::Platform {
class GameObject;
}

namespace Brackwell::Dockmere::Level {

class ILevelLinkCheck {
public:
    virtual ~ILevelLinkCheck() = default;
    // Throws (naming every problem found) when the level under root cannot run.
    virtual void Check(Platform::GameObject& levelRoot) = 0;
};

} // namespace Brackwell::Dockmere::Level
