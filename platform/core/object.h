// The base of everything the engine can destroy, and the weak handle that sees the destruction.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mma {

class Object;

namespace detail {
// The slots of every live object in the process. An object takes a slot and the version the slot
// has; its destruction bumps the version, so every Ref to it reads null from then on, and frees the
// slot for a later object, whose Refs carry the newer version. Slots live in chunks that never
// move, so a Ref reads its slot without a lock; one table serves every world, because Refs (in
// tests, in services) may outlive the world of their object.
class ObjectSlots {
public:
    static constexpr std::uint32_t kChunkBits = 12;
    static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
    static constexpr std::uint32_t kMaxChunks = 1u << 16;

    static std::uint32_t Version(std::uint32_t slot) {
        return chunks_[slot >> kChunkBits][slot & (kChunkSize - 1)];
    }
    // A free slot; `version` receives its current version.
    static std::uint32_t Take(std::uint32_t& version);
    // Bumps the slot's version and frees it.
    static void Release(std::uint32_t slot);

private:
    inline static std::uint32_t* chunks_[kMaxChunks] = {};
};

// While an object tree is cloned, every Ref copied is recorded so that references into the
// cloned tree can be pointed at the clones afterwards.
struct CloneContext;
// Read on every copy of a Ref, so read in place rather than through a call.
inline thread_local CloneContext* currentClone = nullptr;
inline CloneContext* CurrentCloneContext() { return currentClone; }
void RecordClonedRef(CloneContext* ctx, void* ref, void (*remap)(void* ref, CloneContext& ctx));
Object* RemapCloned(CloneContext& ctx, Object* original);
}  // namespace detail

class Object {
public:
    Object();
    Object(const Object& other);  // a clone is a new object: new id, new slot
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::uint64_t GetInstanceID() const { return id_; }
    bool IsDestroyed() const { return detail::ObjectSlots::Version(slot_) != version_; }

private:
    template <class T>
    friend class Ref;
    friend class World;
    void MarkDestroyed() {
        if (!IsDestroyed()) detail::ObjectSlots::Release(slot_);
    }
    std::uint64_t id_;
    std::uint32_t slot_;
    std::uint32_t version_;
};

// A weak reference that reads null once its object's destruction has taken effect: a pointer and
// the object's slot and version, copied as plain values.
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
    Ref(const Ref& o) : ptr_(o.ptr_), slot_(o.slot_), version_(o.version_) {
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

    T* get() const { return ptr_ && detail::ObjectSlots::Version(slot_) == version_ ? ptr_ : nullptr; }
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
        if (!p) return;
        const Object* o = p;
        slot_ = o->slot_;
        version_ = o->version_;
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
    T* ptr_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t version_ = 0;
};

}  // namespace mma
