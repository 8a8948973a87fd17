// The base of every level object (stations, departure areas, stock
// initialisers, cash machines): the level service initialises it with the
// balance data once it is in play and then runs it. A kind overrides OnInit
// and OnRun only, and derives as ComponentBase<Kind, LevelObjectBehaviourBase>
// so it is cloned as itself; its Fields calls LevelObjectBehaviourBase::Fields.
//
// Its id comes from the LevelObjectPersistenceIdProvider named by
// "PersistenceIdProvider" ({"ref": ...}), or, when that is unset, from the
// provider on its own object.
#pragma once

#include <memory>

#include "platform/core/Component.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "level/level/ILevelObjectBehaviour.hpp"
#include "level/level/LevelObjectPersistenceIdProvider.hpp"
#include "shell/settings/ConfigsData.hpp"

namespace Brackwell::Dockmere::Level {

class LevelObjectBehaviourBase : public Platform::Component, public ILevelObjectBehaviour {
public:
    // Keeps the balance data, then OnInit.
    void Init(const std::shared_ptr<const Configs::ConfigsData>& configsData) override {
        if (!configsData) throw Platform::ArgumentNull("configsData");
        _configsData = configsData;
        OnInit();
    }
    void Run() override { OnRun(); }

    // Throws InvalidOperation when the object names no id.
    const std::shared_ptr<const LevelObjectPersistenceId>& GetPersistenceId() const {
        const LevelObjectPersistenceIdProvider* provider = _persistenceIdProvider.Get();
        if (!provider) provider = GetGameObject().GetComponent<LevelObjectPersistenceIdProvider>();
        if (!provider || !provider->Id())
            throw Platform::InvalidOperation("The level object '" + GetGameObject().Name() + "' has no persistence id");
        return provider->Id();
    }
    // Null, not an error, for an object that names no id.
    std::shared_ptr<const LevelObjectPersistenceId> GetLevelObjectId() const override {
        const LevelObjectPersistenceIdProvider* provider = _persistenceIdProvider.Get();
        if (!provider) provider = GetGameObject().GetComponent<LevelObjectPersistenceIdProvider>();
        return provider ? provider->Id() : nullptr;
    }

    // The config under the object's own id; fails as ConfigsData::Get fails,
    // and with InvalidOperation before Init.
    template <class T>
    std::shared_ptr<const T> GetConfig() const {
        return ConfigsDataOrThrow().template Get<T>(*GetPersistenceId());
    }
    const Configs::ConfigsData& ConfigsDataOrThrow() const {
        if (!_configsData)
            throw Platform::InvalidOperation("The level object '" + GetGameObject().Name() + "' is not initialised");
        return *_configsData;
    }
    bool IsInitialised() const { return _configsData != nullptr; }

    void SetPersistenceIdProvider(Platform::Handle<LevelObjectPersistenceIdProvider> provider) {
        _persistenceIdProvider = std::move(provider);
    }

    template <class V>
    void Fields(V& v) {
        v.Field("PersistenceIdProvider", _persistenceIdProvider);
    }

protected:
    LevelObjectBehaviourBase() = default;
    // A copy keeps its id provider, not the run-time balance data.
    LevelObjectBehaviourBase(const LevelObjectBehaviourBase& other)
        : Platform::Component(other), _persistenceIdProvider(other._persistenceIdProvider) {}

    virtual void OnInit() {}
    virtual void OnRun() {}

private:
    Platform::Handle<LevelObjectPersistenceIdProvider> _persistenceIdProvider;
    std::shared_ptr<const Configs::ConfigsData> _configsData;
};

} // namespace Brackwell::Dockmere::Level
