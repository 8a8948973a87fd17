// A sequence: tweens and callbacks placed on one timeline and played as one
// tween. Append places after everything so far, Join at the start of the
// last placed tween, Insert at a time. A nested tween begins (captures its
// start value) when the playhead first reaches it and completes when it
// passes its end; killing the sequence kills the nested tweens that have not
// completed. The sequence's target is its first tween's unless set.
#pragma once

#include <functional>
#include <vector>

#include "platform/tween/Tween.hpp"

namespace Brackwell::Platform {

class Sequence final : public Tween {
public:
    Sequence() = default;

    // Each of these throws InvalidOperation once the sequence has begun, and
    // for a tween that is already nested or has ended.
    Sequence& Append(const TweenPtr& tween);
    Sequence& Join(const TweenPtr& tween);
    // A negative time counts as 0.
    Sequence& Insert(float time, const TweenPtr& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

    float Duration() const override { return _duration; }
    std::size_t ItemCount() const { return _items.size(); }

protected:
    void Render(int cycle, float position) override;
    void OnEnded(bool completed) override;

private:
    struct Item {
        float Start = 0;
        float Span = 0;
        TweenPtr Nested;
        std::function<void()> Callback;
        bool Done = false;
    };

    void RequireOpen() const;
    void Place(float time, const TweenPtr& tween);
    void PlayTo(float position, bool backward);
    void RenderNested(Item& item, float local);

    std::vector<Item> _items; // sorted by start, stable
    float _duration = 0;
    float _lastStart = 0;
    int _cycle = -1;
};

} // namespace Brackwell::Platform
