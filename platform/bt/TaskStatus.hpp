// The status a behaviour-tree task reports from each tick. The numeric values
// are fixed because game tasks and content name them.
#pragma once

#include <string_view>

namespace Brackwell::Platform {

enum class TaskStatus : int {
    Failure = 1,
    Success = 2,
    Running = 3,
};

constexpr std::string_view EnumName(TaskStatus status) {
    switch (status) {
    case TaskStatus::Failure: return "Failure";
    case TaskStatus::Success: return "Success";
    case TaskStatus::Running: return "Running";
    }
    return {};
}

} // namespace Brackwell::Platform
