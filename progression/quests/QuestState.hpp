// Where a quest stands: not started, counting, done, done and paid out. The
// numbers are what the save file holds.
#pragma once

#include <string_view>

namespace Brackwell::Quests {

enum class QuestState { None = 0, Running = 1, Completed = 2, Rewarded = 3 };

inline std::string_view EnumName(QuestState state) {
    switch (state) {
    case QuestState::None: return "None";
    case QuestState::Running: return "Running";
    case QuestState::Completed: return "Completed";
    case QuestState::Rewarded: return "Rewarded";
    }
    return {};
}

} // namespace Brackwell::Quests
