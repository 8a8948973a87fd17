// One option container of the debug options panel: the category it is shown
// under, its editable int fields, its buttons and its read-only text lines. The owner keeps the
// container and hands the same pointer to Register and Remove.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Brackwell::Platform {

// An int the panel shows in an input box; Set receives the edited value.
struct DebugIntField {
    std::string Name;
    std::function<int()> Get;
    std::function<void(int)> Set;
};

struct DebugButton {
    std::string Name;
    std::function<void()> Callback;
};

// A line of text the panel reads again each time it draws.
struct DebugTextLine {
    std::string Name;
    std::function<std::string()> Get;
};

struct DebugOptionsContainer {
    std::string Category;
    std::vector<DebugIntField> Fields;
    std::vector<DebugButton> Buttons;
    std::vector<DebugTextLine> Texts;
};

} // namespace Brackwell::Platform
