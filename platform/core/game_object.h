// An object of a scene: a name, a tag, an active flag, a transform and its components.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace mma {

class Scene;

class GameObject final : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    GameObject(const GameObject&) = delete;
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    World& world() const { return *world_; }
    Scene* scene() const { return scene_; }
    bool CompareTag(const std::string& t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    // A template kept by the resources: it is never updated and gets no callbacks.
    bool isTemplate() const { return isTemplate_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named method (registered by reflection) on every component that has it; with no
    // receiver a line is logged. The argument is none, an int, a float or a text.
    void SendMessage(const std::string& method);
    void SendMessage(const std::string& method, int value);
    void SendMessage(const std::string& method, float value);
    void SendMessage(const std::string& method, const std::string& value);

private:
    friend class World;
    friend class Component;
    GameObject(World& world, std::string name, Scene* scene);
    Component* Attach(std::unique_ptr<Component> c, std::unique_ptr<Component> (*clone)(const Component&),
                      int order, std::uint8_t overrides = detail::kOverridesAll);

    World* world_;
    Scene* scene_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    mutable bool activeCache_ = false;          // activeInHierarchy, valid at the world's stamp
    mutable std::uint64_t activeStamp_ = 0;
    bool isTemplate_ = false;
    bool destroyRequested_ = false;
    bool awaitingSceneAwake_ = false;  // made by a scene builder that is still running
};

// ---- templates ----

namespace detail {
template <class T>
std::unique_ptr<Component> CloneAs(const Component& c) {
    if constexpr (std::is_copy_constructible_v<T>)
        return std::make_unique<T>(static_cast<const T&>(c));
    else
        return nullptr;
}
int ExecutionOrderOf(const std::type_info& type);

// dynamic_cast<T*>(c), remembered per type of component: the cast walks the class tree comparing
// type names, and components are looked up by type every frame. A cast from a component's
// Component part lands at the same offset in every object of one type, so the offset is kept.
template <class T>
T* CastTo(Component* c) {
    if (!c) return nullptr;
    struct Seen {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
        bool is = false;
    };
    thread_local Seen seen[64];  // by the address of the type's info; a clash casts again
    const std::type_info* type = &typeid(*c);
    const auto key = reinterpret_cast<std::uintptr_t>(type);
    Seen& s = seen[((key >> 3) ^ (key >> 9)) & 63];
    if (s.type == type)
        return s.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + s.offset) : nullptr;
    T* t = dynamic_cast<T*>(c);
    s.type = type;
    s.is = t != nullptr;
    s.offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : 0;
    return t;
}

// Whether T takes the callback from Component as it is: the name then finds Component's own,
// public, member. An override, even a protected one, names T's (or a base's) member instead, or
// cannot be named from here; both count as overridden.
template <class T>
constexpr std::uint8_t OverridesOf() {
    std::uint8_t bits = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; })
        bits |= kOverridesFixedUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; })
        bits |= kOverridesUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; })
        bits |= kOverridesLateUpdate;
    using OnTrigger = void (Component::*)(Collider&);
    if constexpr (!requires {
                      requires std::is_same_v<decltype(&T::OnTriggerEnter), OnTrigger> &&
                                   std::is_same_v<decltype(&T::OnTriggerExit), OnTrigger>;
                  })
        bits |= kOverridesTriggers;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerStay), OnTrigger>; })
        bits |= kOverridesTriggerStay;
    using OnCollision = void (Component::*)(const Collision&);
    if constexpr (!requires {
                      requires std::is_same_v<decltype(&T::OnCollisionEnter), OnCollision> &&
                                   std::is_same_v<decltype(&T::OnCollisionExit), OnCollision>;
                  })
        bits |= kOverridesCollisions;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnCollisionStay), OnCollision>; })
        bits |= kOverridesCollisionStay;
    return bits;
}
}  // namespace detail

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c), &detail::CloneAs<T>, detail::ExecutionOrderOf(typeid(T)), detail::OverridesOf<T>());
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = detail::CastTo<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = detail::CastTo<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children())
        for (T* t : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (auto* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace mma
