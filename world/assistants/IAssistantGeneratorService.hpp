// Drives the assistant generators: the gameplay start-up calls Init and Run;
// an area's assistant-upgrade screen asks for the desired count after the
// assistant count was bought.
#pragma once

namespace Brackwell::Dockmere::Gameplay::Assistants {

class IAssistantGeneratorService {
public:
    virtual ~IAssistantGeneratorService() = default;
    virtual void Init() = 0;
    virtual void Run() = 0;
    // Every carry-assistant generator tops its assistants up to its area's
    // current AssistantCount value.
    virtual void SpawnDesiredAssistantCount() = 0;
};

} // namespace Brackwell::Dockmere::Gameplay::Assistants
