// Small services shared by the container tests: they write what happens to
// them into a Journal so a test can check order and lifetime.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/di/Container.hpp"

namespace DiTest {

using namespace Brackwell::Platform;

struct Journal {
    std::vector<std::string> Lines;
    int Constructed = 0;
    // Objects that must all still exist while any of them is disposed.
    std::vector<std::weak_ptr<void>> Watched;
    bool AllWatchedAlive() const {
        for (const auto& w : Watched) {
            if (w.expired()) return false;
        }
        return true;
    }
};

class IReader {
public:
    virtual ~IReader() = default;
    virtual int Read() const = 0;
};

class IWriter {
public:
    virtual ~IWriter() = default;
    virtual void Write(int value) = 0;
};

// Implements every interface the lifecycle tests can list, with the lifecycle
// ones first so a wrong pointer adjustment shows as a wrong call or a crash.
class Store : public IInitializable, public IDisposable, public IReader, public IWriter {
public:
    DOCKMERE_INJECT(Store, std::shared_ptr<Journal>)
    explicit Store(std::shared_ptr<Journal> journal) : _journal(std::move(journal)) { ++_journal->Constructed; }
    void Initialize() override { _journal->Lines.push_back("init"); }
    void Dispose() override { _journal->Lines.push_back("dispose"); }
    int Read() const override { return _value; }
    void Write(int value) override { _value = value; }

private:
    std::shared_ptr<Journal> _journal;
    int _value = 0;
};

// A named service that journals its construction, initialisation and disposal.
class Named : public IInitializable, public IDisposable {
public:
    Named(std::string name, std::shared_ptr<Journal> journal) : _name(std::move(name)), _journal(std::move(journal)) {
        _journal->Lines.push_back("new " + _name);
    }
    void Initialize() override { _journal->Lines.push_back("init " + _name); }
    void Dispose() override {
        _journal->Lines.push_back("dispose " + _name + (_journal->AllWatchedAlive() ? "" : " after a release"));
    }
    const std::string& Name() const { return _name; }

private:
    std::string _name;
    std::shared_ptr<Journal> _journal;
};

// Distinct types over Named, so several can be bound in one scope.
template <int N>
class NamedN : public Named {
public:
    DOCKMERE_INJECT(NamedN, std::string, std::shared_ptr<Journal>)
    using Named::Named;
};

inline std::shared_ptr<Container> RootWithJournal(const std::shared_ptr<Journal>& journal) {
    auto root = Container::CreateRoot();
    root->Bind<Journal>().ToSelf().FromInstance(journal);
    return root;
}

} // namespace DiTest
