// Component types by name, and methods callable by name with no argument or one int, float or
// text argument. Animation events, UI bindings and SendMessage call through here.
//
//   MMA_COMPONENT(InputScript, "InputScript")
//       .Method("AttackFunction", &InputScript::AttackFunction)   // void(int)
//       .Method("EndOfAttack", &InputScript::EndOfAttack);        // void()
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/core/game_object.h"

namespace mma {

using MethodArg = std::variant<std::monostate, int, float, std::string>;
enum class ArgKind { None, Int, Float, Text };

struct MethodInfo {
    ArgKind kind = ArgKind::None;
    std::function<void(Component&, const MethodArg&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    int executionOrder = 0;
    Component* (*add)(GameObject&) = nullptr;
    std::map<std::string, MethodInfo> methods;
    std::vector<std::type_index> bases;  // searched for methods after the type's own
};

enum class CallResult { Called, NoSuchMethod, WrongArgument };

class Reflect {
public:
    static TypeInfo& Register(std::type_index type, const std::string& name);
    static const TypeInfo* Find(const std::string& name);
    static const TypeInfo* Find(std::type_index type);
    static int ExecutionOrder(const std::type_info& type);
    static const MethodInfo* FindMethod(const Component& c, const std::string& method);
    // An int argument given to a float method is widened and a float to an int method is
    // truncated; a text never becomes a number, nor a number a text.
    static CallResult Invoke(Component& c, const std::string& method, const MethodArg& arg);
    // An animation event carries all three values; the method takes the one of its own kind.
    static CallResult InvokeEvent(Component& c, const std::string& method, int i, float f, const std::string& s);
    // Calls the method on every component that has it; returns how many did.
    static std::size_t SendMessage(const std::vector<std::unique_ptr<Component>>& components,
                                   const std::string& method, const MethodArg& arg);
    // Adds a component by its registered type name; null for an unknown name.
    static Component* AddComponent(GameObject& go, const std::string& typeName);
};

template <class T>
class ComponentRegistrar {
public:
    explicit ComponentRegistrar(TypeInfo& info) : info_(&info) {}

    ComponentRegistrar& Method(const std::string& name, void (T::*fn)()) {
        info_->methods[name] = {ArgKind::None, [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }};
        return *this;
    }
    ComponentRegistrar& Method(const std::string& name, void (T::*fn)(int)) {
        info_->methods[name] = {ArgKind::Int, [fn](Component& c, const MethodArg& a) {
                                    (static_cast<T&>(c).*fn)(std::get<int>(a));
                                }};
        return *this;
    }
    ComponentRegistrar& Method(const std::string& name, void (T::*fn)(float)) {
        info_->methods[name] = {ArgKind::Float, [fn](Component& c, const MethodArg& a) {
                                    (static_cast<T&>(c).*fn)(std::get<float>(a));
                                }};
        return *this;
    }
    ComponentRegistrar& Method(const std::string& name, void (T::*fn)(const std::string&)) {
        info_->methods[name] = {ArgKind::Text, [fn](Component& c, const MethodArg& a) {
                                    (static_cast<T&>(c).*fn)(std::get<std::string>(a));
                                }};
        return *this;
    }
    ComponentRegistrar& Method(const std::string& name, void (T::*fn)(std::string)) {
        info_->methods[name] = {ArgKind::Text, [fn](Component& c, const MethodArg& a) {
                                    (static_cast<T&>(c).*fn)(std::get<std::string>(a));
                                }};
        return *this;
    }
    // Runs before (negative) or after (positive) the components of order 0 in each frame step.
    ComponentRegistrar& ExecutionOrder(int order) {
        info_->executionOrder = order;
        return *this;
    }
    template <class Base>
    ComponentRegistrar& Inherits() {
        info_->bases.push_back(std::type_index(typeid(Base)));
        return *this;
    }

private:
    TypeInfo* info_;
};

template <class T>
ComponentRegistrar<T>& RegisterComponent(const std::string& name) {
    static_assert(std::is_base_of_v<Component, T>);
    TypeInfo& info = Reflect::Register(std::type_index(typeid(T)), name);
    if constexpr (std::is_default_constructible_v<T>)
        info.add = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
    static ComponentRegistrar<T> registrar(info);
    return registrar;
}

}  // namespace mma

#define MMA_REFLECT_CONCAT_INNER(a, b) a##b
#define MMA_REFLECT_CONCAT(a, b) MMA_REFLECT_CONCAT_INNER(a, b)
#define MMA_COMPONENT(Type, Name)                                                           \
    [[maybe_unused]] static const ::mma::ComponentRegistrar<Type>& MMA_REFLECT_CONCAT(      \
        mma_component_registered_, __LINE__) = ::mma::RegisterComponent<Type>(Name)
