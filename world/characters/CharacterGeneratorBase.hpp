// The base of the scene objects that spawn characters from the character
// template pool: a spawned character is placed under the generator's root at
// the generator's own pose, and runs its stack presenter (the carrying
// animation flag) until it is handed back with DestroyCharacter, which
// returns it to its pool. A kind fills OnInit and OnRun and reads its
// tuning with GetConfig under its generator id.
//     class CustomerGenerator : public ComponentBase<CustomerGenerator, CharacterGeneratorBase>
// Content: "IdProvider" ({"ref": ...} to a CharacterGeneratorIdProvider),
// "BodyMaterials" (colours; a spawned character's body may take one at random).
//
// The presenters of characters still out are owned by the generator and end
// with it.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/text/SystemRandom.hpp"
#include "world/characters/CharacterGeneratorIdProvider.hpp"
#include "world/characters/ICharacterGenerator.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class CharacterGeneratorBase : public Platform::Component, public ICharacterGenerator {
public:
    // Stores the context, then OnInit.
    void Init(CharacterGeneratorContext context) override;
    void Run() override { OnRun(); }

    // This generator's config under its id. Throws InvalidOperation before
    // Init or without an id; as ConfigsData::Get when there is no such config.
    template <class T>
    std::shared_ptr<const T> GetConfig() const {
        return Configs().template Get<T>(GeneratorId());
    }

    // Pops a character of that template from the pool (KeyNotFound when the
    // pool has none), places it under the root at the generator's pose,
    // starts its stack presenter and activates it. A template without a
    // Character or a CharacterView goes back to its pool and throws
    // InvalidOperation.
    Platform::GameObject& SpawnCharacter(const std::shared_ptr<const CharacterId>& id);
    // Ends the character's presenters (when this generator spawned it) and
    // pushes it back to the pool under id. Its stack and view stay as they
    // are: callers clear them.
    void DestroyCharacter(const std::shared_ptr<const CharacterId>& id, Platform::GameObject& character);
    // Draws one of the body materials for the character's view; nothing when
    // there are none.
    void SetBodyMaterial(Platform::GameObject& character);

    // The characters spawned and not yet handed back.
    std::size_t SpawnedCount() const { return _characterDisposables.size(); }

    void OnDestroy() override { _characterDisposables.clear(); }

    template <class V>
    void Fields(V& v);

protected:
    CharacterGeneratorBase() = default;
    // A copy has the same id and materials and has spawned nothing.
    CharacterGeneratorBase(const CharacterGeneratorBase& other)
        : Platform::Component(other), _idProvider(other._idProvider), _bodyMaterials(other._bodyMaterials) {}

    virtual void OnInit() {}
    virtual void OnRun() {}

    const CharacterGeneratorContext& Context() const { return _context; }

private:
    struct Spawned {
        Platform::Handle<Platform::GameObject> Character;
        std::unique_ptr<Platform::CompositeDisposable> Disposables;
    };

    const Configs::ConfigsData& Configs() const;
    const CharacterGeneratorId& GeneratorId() const;
    CharacterTemplatePoolBehaviour& Pool() const;

    Platform::Handle<CharacterGeneratorIdProvider> _idProvider;
    std::vector<Platform::Color> _bodyMaterials;

    CharacterGeneratorContext _context;
    std::vector<Spawned> _characterDisposables;
    Platform::SystemRandom _random;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters
