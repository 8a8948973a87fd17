// A scene component that plays its sound every time its object is enabled.
#pragma once

#include <memory>

#include "foundation/sounds/SoundId.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/di/IInjectable.hpp"

namespace Brackwell::Utils::Sounds {

class SoundService;

class SoundOnEnable : public Platform::ComponentBase<SoundOnEnable>, public Platform::IInjectable {
public:
    SoundOnEnable() = default;
    explicit SoundOnEnable(std::shared_ptr<SoundId> sound) : _sound(std::move(sound)) {}

    const std::shared_ptr<SoundId>& Sound() const { return _sound; }

    void Construct(Platform::Resolver& resolver) override;
    void OnEnable() override;

private:
    std::shared_ptr<SoundId> _sound;
    std::shared_ptr<SoundService> _soundService;
};

} // namespace Brackwell::Utils::Sounds
