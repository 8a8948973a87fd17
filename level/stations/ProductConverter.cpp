/*
 * Runs a converter on two saved counts and two item piles. OnInit takes both counts from one saved
 * object and reads the config, so Construct must have handed over the persistence service by then.
 * OnRun starts two subscriptions: one passes the result of CanConvert to the view when the input
 * count changes, the other calls Convert once per interval. Convert changes the counts and the
 * piles by the config's amounts.
 */
#include "level/stations/ProductConverter.hpp"

#include <utility>

#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/persistence/InProductPersistentComponent.hpp"
#include "shell/persistence/OutProductPersistentComponent.hpp"
#include "world/stacking/ItemsStackExtension.hpp"

namespace Brackwell::Dockmere::Level {

DOCKMERE_REGISTER(Component, ProductConverter, "ProductConverter");

// The service, both counts and the config are left out and start null, so a copy needs its own
// Construct and OnInit before it runs. A new content field must be added here as well as in
// Fields.
ProductConverter::ProductConverter(const ProductConverter& other)
    : Platform::ComponentBase<ProductConverter, LevelObjectBehaviourBase>(other),
      _inProductPersistenceIdProvider(other._inProductPersistenceIdProvider),
      _outProductPersistenceIdProvider(other._outProductPersistenceIdProvider),
      _inProductsStack(other._inProductsStack),
      _outProductsStack(other._outProductsStack),
      _view(other._view) {}

template <class V>
void ProductConverter::Fields(V& v) {
    LevelObjectBehaviourBase::Fields(v);
    v.Required("InProductPersistenceIdProvider", _inProductPersistenceIdProvider)
        .Required("OutProductPersistenceIdProvider", _outProductPersistenceIdProvider)
        .Required("InProductsStack", _inProductsStack)
        .Required("OutProductsStack", _outProductsStack)
        .Required("View", _view);
}

DOCKMERE_FIELDS(ProductConverter);

void ProductConverter::Construct(Platform::Resolver& resolver) {
    Construct(resolver.Resolve<::Brackwell::Utils::Persistence::IPersistenceService>());
}

void ProductConverter::Construct(std::shared_ptr<::Brackwell::Utils::Persistence::IPersistenceService> persistence) {
    if (!persistence) throw Platform::ArgumentNull("persistence");
    _persistence = std::move(persistence);
}

void ProductConverter::OnInit() {
    if (!_persistence) throw Platform::InvalidOperation("The converter " + GetGameObject().Name() + " is not injected");
    auto object = ::Brackwell::Utils::Persistence::PersistenceServiceExtension::GetOrCreate(*_persistence, GetPersistenceId());
    _inProducts = object->GetOrAdd<Persistence::InProductPersistentComponent>();
    _outProducts = object->GetOrAdd<Persistence::OutProductPersistentComponent>();
    _config = GetConfig<Configs::ProductConverterConfig>();
}

// False until OnInit has set the config. The output test takes the whole batch: with FromAmount 2,
// ToAmount 3 and a maximum of 10, an input of 2 converts at an output of 7 (10 fits) but not at 8
// (11 does not).
bool ProductConverter::CanConvert() const {
    if (!_config) return false;
    return _inProducts->Value() >= _config->FromAmount() &&
           _outProducts->Value() + _config->ToAmount() <= _config->ProductSender().MaxAmount();
}

void ProductConverter::OnRun() {
    // The callbacks hold a handle and test it instead of capturing this, so a tick that finds no
    // converter does nothing.
    Platform::Handle<ProductConverter> self(this);
    GetGameObject().AddDisposable(_inProducts->ValueProperty().Subscribe([self](const int&) {
        auto* converter = self.Get();
        if (!converter) return;
        if (auto* view = converter->_view.Get()) view->SetGenerateAnimation(converter->CanConvert());
    }));
    GetGameObject().AddDisposable(Platform::Interval(_config->Interval()).Subscribe([self](const std::int64_t&) {
        if (auto* converter = self.Get()) converter->Convert();
    }));
}

void ProductConverter::Convert() {
    if (!CanConvert()) return;
    auto* in = _inProductsStack.Get();
    auto* out = _outProductsStack.Get();
    const auto* inId = _inProductPersistenceIdProvider.Get();
    const auto* outId = _outProductPersistenceIdProvider.Get();
    // Checked before a count is changed, so a missing pile or id throws with the saved counts
    // untouched.
    if (!in || !out || !inId || !outId) throw Platform::InvalidOperation("The converter " + GetGameObject().Name() + " is not set up");
    const int m = _config->ToAmount();
    _inProducts->SetValue(_inProducts->Value() - _config->FromAmount());
    _outProducts->SetValue(_outProducts->Value() + m);
    ItemsStacking::ItemsStackExtension::TryPopWithCount(*in, inId->Id(), _config->FromAmount());
    // One push for each unit just added to the output count.
    for (int i = 0; i < m; ++i) out->Push({outId->Id(), true});
}

} // namespace Brackwell::Dockmere::Level
