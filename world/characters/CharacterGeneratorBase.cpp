/*
 * Takes characters from a pool, places them at the generator and ties a stack presenter to each
 * until it goes back. Init must come first, since the pool, the configs and the parent all come
 * from its context. SpawnCharacter records each character with its disposables in
 * _characterDisposables; DestroyCharacter finds that entry by the object's address, ends the
 * presenter and returns the object to its pool.
 */
#include "world/characters/CharacterGeneratorBase.hpp"

#include <algorithm>

#include "platform/core/Transform.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/characters/CharacterStackPresenter.hpp"
#include "world/characters/CharacterView.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

template <class V>
void CharacterGeneratorBase::Fields(V& v) {
    v.Field("IdProvider", _idProvider).Field("BodyMaterials", _bodyMaterials);
}

DOCKMERE_FIELDS(CharacterGeneratorBase);

void CharacterGeneratorBase::Init(CharacterGeneratorContext context) {
    _context = std::move(context);
    // Called after the context is stored, so an override can already use Configs() and Pool().
    OnInit();
}

const Configs::ConfigsData& CharacterGeneratorBase::Configs() const {
    if (!_context.Configs) throw Platform::InvalidOperation("Generator " + GetGameObject().Name() + " is used before Init");
    return *_context.Configs;
}

// Works before Init too, as the id comes from the scene field and not from the context.
const CharacterGeneratorId& CharacterGeneratorBase::GeneratorId() const {
    const CharacterGeneratorIdProvider* provider = _idProvider.Get();
    if (!provider || !provider->Id()) throw Platform::InvalidOperation("Generator " + GetGameObject().Name() + " has no generator id");
    return *provider->Id();
}

CharacterTemplatePoolBehaviour& CharacterGeneratorBase::Pool() const {
    auto* pool = _context.CharacterPool.Get();
    if (!pool) throw Platform::InvalidOperation("Generator " + GetGameObject().Name() + " has no character pool (before Init, or gone)");
    return *pool;
}

Platform::GameObject& CharacterGeneratorBase::SpawnCharacter(const std::shared_ptr<const CharacterId>& id) {
    Utils::Pools::IObjectPool& pool = Pool().Get(id);
    Platform::GameObject& character = pool.Pop(false);
    // Looked up on the still inactive copy.
    auto* base = character.GetComponentInChildren<CharacterBase>(true);
    auto* view = character.GetComponentInChildren<CharacterView>(true);
    if (!base || !view) {
        // Returned to the pool before the throw, so a bad template does not leave a stray copy
        // outside it.
        pool.Push(character);
        throw Platform::InvalidOperation("The character template " + (id ? id->Name() : std::string("(none)")) +
                                         " needs a Character and a CharacterView");
    }
    character.SetParent(_context.Root.Get(), true);
    const Platform::Transform& own = GetTransform();
    // The pose is set after the parent, so reparenting cannot shift the character off the
    // generator.
    character.GetTransform().SetPosition(own.Position());
    character.GetTransform().SetRotation(own.Rotation());

    // A character pooled without DestroyCharacter and popped again starts afresh.
    std::erase_if(_characterDisposables, [&](const Spawned& s) { return s.Character.Get() == &character; });
    auto disposables = std::make_unique<Platform::CompositeDisposable>();
    auto presenter = std::make_shared<CharacterStackPresenter>(base->ProductsStack(), view->Animations());
    // The lambda shares ownership of the presenter, which keeps it alive after this method
    // returns.
    disposables->Add(Platform::Disposable::Create([presenter] { presenter->Dispose(); }));
    // Recorded before activation, so a DestroyCharacter call made while the character wakes finds
    // its entry.
    _characterDisposables.push_back({Platform::Handle<Platform::GameObject>(character), std::move(disposables)});

    character.SetActive(true);
    presenter->Run();
    return character;
}

// The id must be the one the character was spawned with, as it chooses the pool. A character
// without an entry is only pushed back.
void CharacterGeneratorBase::DestroyCharacter(const std::shared_ptr<const CharacterId>& id, Platform::GameObject& character) {
    auto it = std::find_if(_characterDisposables.begin(), _characterDisposables.end(),
                           [&](const Spawned& s) { return s.Character.Get() == &character; });
    if (it != _characterDisposables.end()) {
        // Moved out and erased before disposal, so that code run by Dispose may change the list
        // without invalidating the iterator in use. Disposal precedes the push, so the presenter
        // no longer drives a pooled copy.
        auto disposables = std::move(it->Disposables);
        _characterDisposables.erase(it);
        disposables->Dispose();
    }
    Pool().Get(id).Push(character);
}

void CharacterGeneratorBase::SetBodyMaterial(Platform::GameObject& character) {
    // Also keeps Next below from being asked for a number out of zero.
    if (_bodyMaterials.empty()) return;
    auto* view = character.GetComponentInChildren<CharacterView>(true);
    if (!view) return;
    // Needs Next to stay below its argument: with three materials the index must be 0, 1 or 2.
    // SpawnCharacter does not call this, so a spawned character keeps its material until someone
    // does.
    view->SetBodyMaterial(_bodyMaterials[static_cast<std::size_t>(_random.Next(static_cast<int>(_bodyMaterials.size())))]);
}

} // namespace Brackwell::Dockmere::Gameplay::Characters
