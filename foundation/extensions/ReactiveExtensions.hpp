// Small helpers over the reactive types: pushing a bare signal, completing a
// one-shot subject with a value, awaiting whether a stream yields anything,
// and the running sum of the latest values of several int streams.
#pragma once

#include <vector>

#include "foundation/extensions/ListExtension.hpp"
#include "platform/rx/AsyncSubject.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/rx/Subject.hpp"
#include "platform/rx/Unit.hpp"
#include "platform/tasks/ObservableAwait.hpp"

namespace Brackwell::Utils::Extensions {

// SubjectExtension.OnNext: a signal that something happened.
inline void OnNext(Platform::Subject<Platform::Unit>& subject) { subject.OnNext(Platform::Unit{}); }

// AsyncSubjectExtension.OnNextAndComplete: every current and later awaiter gets value once.
template <class T>
void OnNextAndComplete(Platform::AsyncSubject<T>& subject, const T& value) {
    subject.OnNextAndComplete(value);
}
inline void OnNextAndComplete(Platform::AsyncSubject<Platform::Unit>& subject) { subject.OnNextAndComplete(); }

// ObservableAsyncExtension.AnyAsync.
template <class T>
Platform::Task<bool> AnyAsync(Platform::Observable<T> stream, Platform::CancellationToken token = {}) {
    return Platform::AnyAsync(std::move(stream), std::move(token));
}

// ObservablesEnumerableExtension.LatestSumNonAlloc: the sum of every stream's
// latest value, first once all have produced one, then on each change.
inline Platform::Observable<int> LatestSumNonAlloc(std::vector<Platform::Observable<int>> streams) {
    return Platform::CombineLatest(std::move(streams)).Select([](const std::vector<int>& latest) {
        return SumNonAlloc(latest);
    });
}

} // namespace Brackwell::Utils::Extensions
