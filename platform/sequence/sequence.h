// Timed sequences: C++20 coroutines owned by a component.
//
//   Sequence StartScript::Introduction() {
//       co_await Wait(3.5f);      // scaled time: slow motion lengthens it, time scale 0 holds it
//       Announcer->Play();
//       co_await NextFrame();
//       co_await Countdown();     // another sequence; this one goes on when it ends
//   }
//   StartCoroutine(Introduction());
//
// A sequence runs at once up to its first wait. Every wait suspends at least until the next frame,
// even a wait of 0 or less. Waits resume in the frame's sequence step (see world.h), end-of-frame
// waits after LateUpdate. Disabling the owner does not stop its sequences; deactivating or
// destroying the owner's object does, and they do not come back when it is shown again.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/world.h"

namespace mma {

class SequenceScheduler;
struct SequenceState;

class Sequence {
public:
    struct promise_type {
        SequenceState* state = nullptr;
        std::exception_ptr error;
        // The component whose member this sequence is: its code must not run once that is destroyed.
        Ref<Component> self;
        bool hasSelf = false;

        promise_type() = default;
        template <class Self, class... Args>
            requires std::is_base_of_v<Component, std::remove_cvref_t<Self>>
        explicit promise_type(Self& owner, Args&&...)
            : self(const_cast<std::remove_cvref_t<Self>*>(&owner)), hasSelf(true) {}
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    ~Sequence();

    // Awaiting a sequence runs it as a child of the awaiting one, under the same owner.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    explicit Sequence(Handle h) : h_(h) {}
    Handle h_;
};

class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }

private:
    std::uint64_t id_ = 0;
};

enum class WaitKind { None, Seconds, Realtime, NextFrame, EndOfFrame, Until, Child };

struct WaitRequest {
    WaitKind kind;
    float seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

// Scaled seconds; never ends at time scale 0.
inline WaitRequest Wait(float seconds) { return {WaitKind::Seconds, seconds, {}}; }
// Real seconds, whatever the time scale.
inline WaitRequest WaitRealtime(float seconds) { return {WaitKind::Realtime, seconds, {}}; }
inline WaitRequest NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
inline WaitRequest EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
// Checked once a frame in the sequence step, from the next frame on.
inline WaitRequest WaitUntil(std::function<bool()> predicate) { return {WaitKind::Until, 0, std::move(predicate)}; }
inline WaitRequest WaitWhile(std::function<bool()> predicate) {
    return {WaitKind::Until, 0, [p = std::move(predicate)] { return !p(); }};
}
// Until an asynchronous scene load is done.
inline WaitRequest WaitFor(std::shared_ptr<AsyncOperation> op) {
    return {WaitKind::Until, 0, [op = std::move(op)] { return !op || op->isDone; }};
}

struct SequenceState {
    std::uint64_t id = 0;
    Sequence::Handle h;
    // The owner by handle, not by address: a component made later at a freed owner's address is
    // another owner.
    Ref<Component> ownerRef;
    std::string name;
    SequenceScheduler* scheduler = nullptr;
    WaitKind kind = WaitKind::None;
    double until = 0;
    std::function<bool()> predicate;
    int suspendFrame = 0;
    std::uint64_t endOfFramePass = 0;
    SequenceState* parent = nullptr;  // waiting for this one to end
    bool running = false;
    bool cancelled = false;
    bool done = false;
};

// The world's sequences (a world service: world.Get<SequenceScheduler>()).
class SequenceScheduler {
public:
    explicit SequenceScheduler(World& world);
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;

    SequenceHandle Start(Component& owner, Sequence sequence, std::string name = "");
    void Stop(const SequenceHandle& handle);
    void StopNamed(const Component& owner, const std::string& name);
    void StopAll(const Component& owner);
    bool IsRunning(const SequenceHandle& handle) const;
    std::size_t RunningCount() const;
    std::size_t RunningCount(const Component& owner) const;

    // Internal to the awaitables.
    void Suspend(SequenceState& s, const WaitRequest& wait);
    bool StartChild(SequenceState& parent, Sequence::Handle child);

private:
    SequenceState* Add(Ref<Component> owner, Sequence::Handle h, std::string name);
    void Resume(SequenceState& s);
    void Cancel(SequenceState& s);
    bool SelfGone(const SequenceState& s) const;
    void EndWithCallers(SequenceState& s);
    void Finish(SequenceState& s);
    bool Due(const SequenceState& s) const;
    void RunStep();
    void RunEndOfFrame();
    void Compact();

    World& world_;
    std::vector<std::unique_ptr<SequenceState>> states_;
    std::uint64_t nextId_ = 1;
    std::uint64_t endOfFramePass_ = 0;
    int depth_ = 0;  // nested resumes; compaction waits for the outermost
};

}  // namespace mma
