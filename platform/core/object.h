// The base of everything the engine can destroy, and the weak handle that sees the destruction.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mma {

class Object;

namespace detail {
// Shared by an object and every Ref to it; cleared when the destruction takes effect.
struct Life {
    Object* object;
};

// While an object tree is cloned, every Ref copied is recorded so that references into the
// cloned tree can be pointed at the clones afterwards.
struct CloneContext;
CloneContext* CurrentCloneContext();
void RecordClonedRef(CloneContext* ctx, void* ref, void (*remap)(void* ref, CloneContext& ctx));
Object* RemapCloned(CloneContext& ctx, Object* original);
}  // namespace detail

class Object {
public:
    Object();
    Object(const Object& other);  // a clone is a new object: new id, new life
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::uint64_t GetInstanceID() const { return id_; }
    bool IsDestroyed() const { return life_->object == nullptr; }

private:
    template <class T>
    friend class Ref;
    friend class World;
    void MarkDestroyed() { life_->object = nullptr; }
    std::shared_ptr<detail::Life> life_;
    std::uint64_t id_;
};

// A weak reference that reads null once its object's destruction has taken effect.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) {
        Reset(o.get());
    }
    Ref(const Ref& o) : life_(o.life_), ptr_(o.ptr_) {
        if (auto* ctx = detail::CurrentCloneContext()) detail::RecordClonedRef(ctx, this, &Remap);
    }
    Ref& operator=(const Ref& o) = default;
    Ref& operator=(T* p) {
        Reset(p);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset(nullptr);
        return *this;
    }

    T* get() const { return life_ && life_->object ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return get() == o.get();
    }

private:
    void Reset(T* p) {
        ptr_ = p;
        life_ = p ? static_cast<const Object*>(p)->life_ : nullptr;
    }
    static void Remap(void* self, detail::CloneContext& ctx) {
        auto* ref = static_cast<Ref*>(self);
        // A dead reference stays dead: its old address may now belong to an object of the tree.
        if (!ref->get()) return;
        Object* mapped = detail::RemapCloned(ctx, ref->ptr_);
        if (mapped != ref->ptr_) ref->Reset(dynamic_cast<T*>(mapped));
    }
    template <class U>
    friend class Ref;
    std::shared_ptr<detail::Life> life_;
    T* ptr_ = nullptr;
};

}  // namespace mma
