/*
 * Builds a timeline of tweens and callbacks, then plays it by moving a playhead over the items.
 * The building calls keep the items sorted by start and grow the duration; they work only until
 * playback begins. From then on the base class calls Render, which handles changes of cycle and
 * hands the position to PlayTo, and PlayTo drives each nested tween with its local time. The Done
 * flags, cleared for each new cycle, keep an item from being played again once the playhead has
 * passed it.
 */
#include "platform/tween/Sequence.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/ErrorGuard.hpp"
#include "platform/core/Exceptions.hpp"

namespace Brackwell::Platform {

void Sequence::RequireOpen() const {
    if (_begun || !IsActive()) throw InvalidOperation("A sequence cannot change once it has started playing");
}

void Sequence::Place(float time, const TweenPtr& tween) {
    // Every check comes before the first change, so a rejected tween leaves both it and the
    // sequence as they were.
    RequireOpen();
    if (!tween) throw ArgumentNull("tween");
    if (tween.get() == this) throw InvalidOperation("A sequence cannot contain itself");
    if (tween->_nested || tween->_begun || !tween->IsActive()) {
        throw InvalidOperation("Only a fresh tween that is in no other sequence can be added to a sequence");
    }
    if (!std::isfinite(time)) throw ArgumentOutOfRange("time", std::to_string(time), "Insert time must be finite");
    if (time < 0) time = 0;
    tween->_nested = true;
    // Inside a sequence a tween's delay shifts where it starts.
    const float start = time + tween->_delay;
    // The delay is now part of the start, so it must not be counted down as well.
    tween->_delayLeft = 0;
    // An endless nested tween plays one cycle.
    const float span = tween->_loops < 0 ? tween->Duration() : tween->FullDuration();
    Item item;
    item.Start = start;
    item.Span = span;
    item.Nested = tween;
    // upper_bound puts an item after those with the same start, so equal times play in the order
    // they were added.
    auto at = std::upper_bound(_items.begin(), _items.end(), start, [](float t, const Item& i) { return t < i.Start; });
    _items.insert(at, std::move(item));
    // Stores the time before the delay, so Join ignores it: after appending a 2 second tween with
    // delay 0.5 at 0, Join places at 0 and Append at 2.5.
    _lastStart = time;
    _duration = std::max(_duration, start + span);
    if (!Target()) SetTarget(tween->Target());
}

Sequence& Sequence::Append(const TweenPtr& tween) {
    Place(_duration, tween);
    return *this;
}

Sequence& Sequence::Join(const TweenPtr& tween) {
    Place(_lastStart, tween);
    return *this;
}

Sequence& Sequence::Insert(float time, const TweenPtr& tween) {
    Place(time, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    RequireOpen();
    if (!std::isfinite(seconds)) throw ArgumentOutOfRange("seconds", std::to_string(seconds), "Interval must be finite");
    if (seconds > 0) _duration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) { return InsertCallback(_duration, std::move(callback)); }

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    RequireOpen();
    if (!callback) throw ArgumentNull("callback");
    if (!std::isfinite(time)) throw ArgumentOutOfRange("time", std::to_string(time), "Insert time must be finite");
    if (time < 0) time = 0;
    Item item;
    item.Start = time;
    item.Callback = std::move(callback);
    auto at = std::upper_bound(_items.begin(), _items.end(), time, [](float t, const Item& i) { return t < i.Start; });
    _items.insert(at, std::move(item));
    // A callback past the current end extends the sequence, or the playhead would not reach it.
    _duration = std::max(_duration, time);
    return *this;
}

void Sequence::RenderNested(Item& item, float local) {
    Tween& nested = *item.Nested;
    // Tests for killed, not for inactive: a tween completed in one cycle must still pass here in
    // the next.
    if (nested.IsKilled() || !nested.TargetAlive()) {
        item.Done = true;
        return;
    }
    nested.EnsureBegun();
    nested._elapsed = local;
    nested.Goto(local);
}

void Sequence::PlayTo(float position, bool backward) {
    // A callback may drop the last outside reference to the sequence, so it is held until the pass
    // ends.
    auto self = shared_from_this();
    if (!backward) {
        for (std::size_t i = 0; i < _items.size() && IsActive(); ++i) {
            // This reference stays valid across callbacks because RequireOpen refuses changes to
            // the items once playback has begun.
            Item& item = _items[i];
            if (item.Done || position < item.Start) continue;
            if (item.Callback) {
                // Marked before the call, so a nested pass started by the callback cannot run it
                // again.
                item.Done = true;
                ErrorGuard::Run("Tween", item.Callback);
                continue;
            }
            // Clamping renders the exact end when a step overshoots: start 1, span 2 and position
            // 5 give local 2.
            const float local = std::min(position - item.Start, item.Span);
            RenderNested(item, local);
            if (local >= item.Span && !item.Done) {
                item.Done = true;
                if (item.Nested->IsActive()) item.Nested->Finish(true);
            }
        }
        return;
    }
    // Backward, the latest items come first so the earlier ones win where they overlap.
    for (std::size_t n = _items.size(); n-- > 0 && IsActive();) {
        Item& item = _items[n];
        // Going backward, an item is reached at its end: with start 1 and span 2 it waits until
        // the position is 3 or less, and is done at 1.
        if (item.Done || position > item.Start + item.Span) continue;
        if (item.Callback) {
            item.Done = true;
            ErrorGuard::Run("Tween", item.Callback);
            continue;
        }
        const float local = std::max(position - item.Start, 0.0f);
        RenderNested(item, local);
        if (local <= 0) item.Done = true;
    }
}

void Sequence::Render(int cycle, float position) {
    const bool backwardCycle = GetLoopType() == LoopType::Yoyo && (cycle % 2) == 1;
    if (cycle != _cycle) {
        if (_cycle >= 0) {
            // Finish the cycle that was playing so its callbacks and ends are not skipped.
            const bool wasBackward = GetLoopType() == LoopType::Yoyo && (_cycle % 2) == 1;
            // For example, a yoyo of duration 2 stepping from 1.9 to 2.3 first plays forward to 2,
            // then backward to 1.7.
            PlayTo(wasBackward ? 0.0f : _duration, wasBackward);
            // A callback run while finishing the old cycle may have ended the sequence.
            if (!IsActive()) return;
        }
        _cycle = cycle;
        for (auto& item : _items) item.Done = false;
    }
    PlayTo(position, backwardCycle);
}

void Sequence::OnEnded(bool completed) {
    // Nested tweens that are still active, including those not yet reached, get the same outcome
    // as the sequence.
    for (auto& item : _items) {
        if (item.Nested && item.Nested->IsActive()) item.Nested->Finish(completed);
    }
}

} // namespace Brackwell::Platform
