#include "world/ai/AiActionTaskBase.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Gameplay::Ai {

void AiActionTaskBase::OnStart() {
    _start.Raise(*this);
    OnAfterStart();
}

void AiActionTaskBase::OnEnd() {
    // The End event is raised even when the task's own end work fails, so a
    // state object bound to it never outlives the run.
    try {
        OnBeforeEnd();
    } catch (...) {
        _end.Raise(*this);
        throw;
    }
    _end.Raise(*this);
}

template <class V>
void AiActionTaskBase::Fields(V& v) {
    v.Field("Id", _id, Platform::FieldRule::OfKind(AiActionTaskId::KindName));
}

DOCKMERE_FIELDS(AiActionTaskBase);

} // namespace Brackwell::Dockmere::Gameplay::Ai
