// The app-wide message broker: Publish<T> delivers synchronously, in
// subscription order, to the Receive<T>() streams of exactly that type (a
// derived type does not reach its base's receivers). A throw stops the later
// receivers and reaches the publisher.
#pragma once

#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "platform/rx/Subject.hpp"

namespace Brackwell::Platform {

class MessageBroker {
public:
    MessageBroker() = default;
    MessageBroker(const MessageBroker&) = delete;
    MessageBroker& operator=(const MessageBroker&) = delete;

    template <class T>
    void Publish(const T& message) {
        auto it = _subjects.find(std::type_index(typeid(T)));
        if (it == _subjects.end()) return;
        // Keep the channel alive for the whole delivery, whatever receivers do.
        auto channel = std::static_pointer_cast<Channel<T>>(it->second);
        channel->Subject.OnNext(message);
    }

    template <class T>
    Observable<T> Receive() {
        static_assert(std::is_same_v<T, std::decay_t<T>>, "Receive a plain message type");
        auto& slot = _subjects[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<Channel<T>>();
        return std::static_pointer_cast<Channel<T>>(slot)->Subject.AsObservable();
    }

private:
    template <class T>
    struct Channel {
        Brackwell::Platform::Subject<T> Subject;
    };
    std::unordered_map<std::type_index, std::shared_ptr<void>> _subjects;
};

} // namespace Brackwell::Platform
