// Binds the "Configs.json" loader once for its scope, reading from the given
// streaming-assets folder (and reader, for tests and headless runs).
#pragma once

#include <filesystem>
#include <memory>

#include "platform/di/IInstaller.hpp"
#include "platform/io/FileRequest.hpp"

namespace Brackwell::Utils::Configs {

class RemoteConfigInstaller : public Platform::IInstaller {
public:
    explicit RemoteConfigInstaller(std::filesystem::path streamingAssetsPath,
                                   std::shared_ptr<Platform::FileRequest::IReader> reader = nullptr)
        : _streamingAssetsPath(std::move(streamingAssetsPath)), _reader(std::move(reader)) {}

    void InstallBindings(Platform::Container& container) override;

private:
    std::filesystem::path _streamingAssetsPath;
    std::shared_ptr<Platform::FileRequest::IReader> _reader;
};

} // namespace Brackwell::Utils::Configs
