// Something that writes the save file on its own occasions once run; disposing
// it stops that.
#pragma once

namespace Brackwell::Utils::Persistence {

class IAutoSaveService {
public:
    virtual ~IAutoSaveService() = default;
    virtual void Run() = 0;
    virtual void Dispose() = 0;
};

} // namespace Brackwell::Utils::Persistence
