/*
 * Replays scripted answers through the same polling interface that FileRequest uses for real
 * reads. The script is filled per path first; Open then hands a copy of the entry to an Operation,
 * which counts its own polls towards the answer and adds polls and aborts to the reader's totals.
 */
#include "platform/io/FileRequestScriptedReader.hpp"

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Platform {

class FileRequestScriptedReader::Operation final : public FileRequest::IOperation {
public:
    Operation(std::weak_ptr<FileRequestScriptedReader> reader, Entry entry)
        : _reader(std::move(reader)), _entry(std::move(entry)) {}

    FileRequest::Step Poll() override {
        // The operation may outlive the reader; it then still answers but counts nothing.
        if (auto reader = _reader.lock()) ++reader->_polls;
        if (_entry.Outcome == Kind::Hang) return FileRequest::Step::Pending();
        // With Polls at 3 the polls give 1/3, 2/3 and then the outcome; with 1 the first poll ends
        // the read.
        if (++_done < _entry.Polls) {
            return FileRequest::Step::Pending(static_cast<float>(_done) / static_cast<float>(_entry.Polls));
        }
        if (_entry.Outcome == Kind::Succeed) return FileRequest::Step::Succeeded(_entry.Payload);
        return FileRequest::Step::Failed(_entry.Payload);
    }

    void Abort() override {
        if (auto reader = _reader.lock()) ++reader->_aborts;
    }

private:
    std::weak_ptr<FileRequestScriptedReader> _reader;
    Entry _entry;
    int _done = 0;
};

void FileRequestScriptedReader::SucceedAfter(const std::filesystem::path& path, int polls, std::string text) {
    Set(path, {Kind::Succeed, polls, std::move(text)});
}

void FileRequestScriptedReader::FailAfter(const std::filesystem::path& path, int polls, std::string error) {
    Set(path, {Kind::Fail, polls, std::move(error)});
}

// The 1 just satisfies the check in Set; Poll returns for Hang before it looks at the number.
void FileRequestScriptedReader::Hang(const std::filesystem::path& path) { Set(path, {Kind::Hang, 1, {}}); }

void FileRequestScriptedReader::Set(const std::filesystem::path& path, Entry entry) {
    if (entry.Polls < 1) {
        throw ArgumentOutOfRange("polls", std::to_string(entry.Polls), "A scripted read answers on poll 1 or later");
    }
    // Normalized as in Open, so "a/./b" and "a/b" share one entry. Scripting a path again replaces
    // its answer for later opens, while operations already open keep their copy.
    _script[path.lexically_normal().string()] = std::move(entry);
}

std::unique_ptr<FileRequest::IOperation> FileRequestScriptedReader::Open(const std::filesystem::path& path) {
    ++_opens;
    auto found = _script.find(path.lexically_normal().string());
    Entry entry = found != _script.end()
                      ? found->second
                      : Entry{Kind::Fail, 1, "Cannot open '" + path.string() + "': No such file or directory"};
    return std::make_unique<Operation>(weak_from_this(), std::move(entry));
}

} // namespace Brackwell::Platform
