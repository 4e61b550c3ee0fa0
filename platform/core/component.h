// The one base class of behaviour. The engine calls the virtual callbacks; see world.h for when.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace mma {

class GameObject;
class Transform;
class World;
class Logger;
class Time;
class Random;
class Collider;
struct Collision;
class Sequence;
class SequenceHandle;

class Component;

namespace detail {
// The callbacks a component's type overrides, of those the world and the physics call on every
// component each step: a call to one not overridden would do nothing, so it is not made.
enum Overrides : std::uint8_t {
    kOverridesFixedUpdate = 1,
    kOverridesUpdate = 2,
    kOverridesLateUpdate = 4,
    kOverridesTriggers = 8,         // OnTriggerEnter or OnTriggerExit
    kOverridesTriggerStay = 16,     // OnTriggerStay, called for every touching pair every step
    kOverridesCollisions = 32,      // OnCollisionEnter or OnCollisionExit
    kOverridesCollisionStay = 64,   // OnCollisionStay
    kOverridesContacts = 8 | 16 | 32 | 64,
    kOverridesAll = 127,
};
}  // namespace detail

// `enabled` reads like a field and, when written, runs OnEnable/OnDisable as the engine does.
class EnabledFlag {
public:
    EnabledFlag& operator=(bool value);
    EnabledFlag& operator=(const EnabledFlag& other) { return *this = static_cast<bool>(other); }
    operator bool() const { return value_; }

private:
    friend class Component;
    explicit EnabledFlag(Component* owner) : owner_(owner) {}
    Component* owner_;
    bool value_ = true;
};

class Component : public Object {
public:
    Component() : enabled(this) {}
    Component(const Component& other) : Object(other), enabled(this) { enabled.value_ = other.enabled.value_; }
    ~Component() override = default;

    EnabledFlag enabled;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    World& world() const { return *world_; }
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Timed sequences owned by this component (platform/sequence). A sequence runs at once up to its
    // first wait; it ends with this component's object (destroyed or deactivated), not when disabled.
    SequenceHandle StartCoroutine(Sequence sequence, std::string name = "");
    void StopCoroutine(const SequenceHandle& handle);
    void StopCoroutine(const std::string& name);
    void StopAllCoroutines();

    int executionOrder() const { return executionOrder_; }
    // detail::Overrides bits: the step callbacks this component's type overrides.
    std::uint8_t overrides() const { return overrides_; }
    std::uint64_t serial() const { return serial_; }

    // Short forms of what the world offers, so game code reads as the engine's.
    Logger& Debug() const;
    Time& time() const;
    Random& random() const;

    // The engine's callbacks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    // On a component of an object that survived a scene load, after the new scene's Awake/OnEnable.
    virtual void OnSceneLoaded(const std::string&) {}

private:
    friend class GameObject;
    friend class World;
    friend class EnabledFlag;
    void SetEnabled(bool value);

    GameObject* gameObject_ = nullptr;
    World* world_ = nullptr;
    // How to copy this component when its object is instantiated; set by AddComponent<T>.
    std::unique_ptr<Component> (*clone_)(const Component&) = nullptr;
    int executionOrder_ = 0;
    std::uint8_t overrides_ = detail::kOverridesAll;
    std::uint64_t serial_ = 0;  // creation order, the tie-break of execution order
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
    bool dead_ = false;          // destruction applied; about to be freed
};

}  // namespace mma
