// A reader for tests and headless runs that answers from a script instead of
// the disk: a path can succeed with a text after some frames, fail after some
// frames, or never answer. Unknown paths fail as a missing file would. It
// counts what it was asked, so tests can see polls and aborts.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/io/FileRequest.hpp"

namespace Brackwell::Platform {

class FileRequestScriptedReader : public FileRequest::IReader,
                                  public std::enable_shared_from_this<FileRequestScriptedReader> {
public:
    // The n-th poll answers (n at least 1); earlier polls report progress k/n.
    void SucceedAfter(const std::filesystem::path& path, int polls, std::string text);
    void FailAfter(const std::filesystem::path& path, int polls, std::string error);
    void Hang(const std::filesystem::path& path);

    std::unique_ptr<FileRequest::IOperation> Open(const std::filesystem::path& path) override;

    int Opens() const { return _opens; }
    int Polls() const { return _polls; }
    int Aborts() const { return _aborts; }

private:
    enum class Kind { Succeed, Fail, Hang };
    struct Entry {
        Kind Outcome = Kind::Hang;
        int Polls = 1;
        std::string Payload;
    };
    class Operation;
    void Set(const std::filesystem::path& path, Entry entry);

    std::map<std::string, Entry> _script;
    int _opens = 0;
    int _polls = 0;
    int _aborts = 0;
};

} // namespace Brackwell::Platform
