// The events of the UI controls: bindings made by the scenes (a target object and a method name,
// with an optional int, float or text argument) and listeners added from code.
//
// A binding calls the method, through the reflection registry, on every component of its target
// object that has it; when none has it (or none takes that argument) a line is logged. A dynamic
// binding passes the event's own value (a slider's float, an input field's text) instead of a fixed
// argument. Invoke runs the bindings in order, then the listeners; a handler that changes the
// event's lists affects the next Invoke, not the running one.
//
// Copying an event (an instantiated control) copies its bindings only: listeners are code of the
// object that added them, as with the engine's own events.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/reflect/reflect.h"

namespace mma {

struct UiBinding {
    Ref<GameObject> target;
    std::string method;
    MethodArg argument;    // the fixed argument; none for a method without one
    bool dynamic = false;  // pass the event's value in place of `argument`
};

namespace detail {
// Calls one binding; a missing target is skipped quietly (a binding whose object is gone).
void InvokeBinding(const UiBinding& binding, const MethodArg& value);

template <class T>
MethodArg ToMethodArg(const T& v) {
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, std::string>)
        return MethodArg{v};
    else
        return MethodArg{};
}
}  // namespace detail

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    // The bindings are copied, not shared: an instantiated control's bindings name the clone's objects.
    UiEvent(const UiEvent& other) : bindings_(Copy(other.bindings_)) {}
    UiEvent& operator=(const UiEvent& other) {
        if (this != &other) bindings_ = Copy(other.bindings_);
        listeners_.reset();
        return *this;
    }

    void AddBinding(GameObject* target, std::string method, MethodArg argument = {}) {
        Edit(bindings_).push_back({target, std::move(method), std::move(argument), false});
    }
    // Only for events whose value a method can take: float, int or text.
    void AddDynamicBinding(GameObject* target, std::string method)
        requires(sizeof...(Args) == 1 && (... && (std::is_same_v<std::decay_t<Args>, float> ||
                                                   std::is_same_v<std::decay_t<Args>, int> ||
                                                   std::is_same_v<std::decay_t<Args>, std::string>)))
    {
        Edit(bindings_).push_back({target, std::move(method), {}, true});
    }
    void AddListener(Listener listener) { Edit(listeners_).push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.reset(); }
    int listenerCount() const { return listeners_ ? static_cast<int>(listeners_->size()) : 0; }

    void Invoke(Args... args) const {
        MethodArg value;
        if constexpr (sizeof...(Args) == 1) value = (detail::ToMethodArg(std::decay_t<Args>(args)), ...);
        // The lists as they stand now, held rather than copied: an edit by a handler makes new ones.
        const std::shared_ptr<const std::vector<UiBinding>> bound = bindings_;
        const std::shared_ptr<const std::vector<Listener>> listeners = listeners_;
        if (bound)
            for (const UiBinding& b : *bound) detail::InvokeBinding(b, value);
        if (listeners)
            for (const Listener& l : *listeners)
                if (l) l(args...);
    }

private:
    template <class T>
    static std::shared_ptr<std::vector<T>> Copy(const std::shared_ptr<std::vector<T>>& list) {
        return list ? std::make_shared<std::vector<T>>(*list) : nullptr;
    }
    // The list to change: this one when no call is reading it, else a copy that takes its place.
    template <class T>
    static std::vector<T>& Edit(std::shared_ptr<std::vector<T>>& list) {
        if (!list) list = std::make_shared<std::vector<T>>();
        else if (list.use_count() > 1) list = Copy(list);
        return *list;
    }

    std::shared_ptr<std::vector<UiBinding>> bindings_;
    std::shared_ptr<std::vector<Listener>> listeners_;
};

}  // namespace mma
