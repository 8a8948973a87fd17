// The quest chains as the gameplay start-up drives them.
#pragma once

namespace Brackwell::Quests {

class IQuestService {
public:
    virtual ~IQuestService() = default;
    virtual void Init() = 0;
    // Activates every quest source, so each chain starts.
    virtual void Run() = 0;
};

} // namespace Brackwell::Quests
