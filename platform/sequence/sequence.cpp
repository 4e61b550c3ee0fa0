/*
 * Runs coroutines on behalf of components, one state record for each, from start to cleanup. Start
 * takes over the coroutine frame and resumes it at once; a wait then records in the state what it
 * is waiting for, and the two phase hooks resume it when that comes. An awaited sequence becomes a
 * child state whose end resumes its parent. Finish is where a started frame is normally destroyed,
 * and a running one is only marked as cancelled until it suspends. Finished states stay in the
 * list until Compact, so references to them hold during nested resumes.
 */
#include "platform/sequence/sequence.h"

#include <algorithm>

namespace mma {

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        // The frame already held has no other owner, so it must go before its handle is
        // overwritten.
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

// A sequence that was made but never started is simply dropped.
Sequence::~Sequence() {
    if (h_) h_.destroy();
}

bool Sequence::ChildAwaiter::await_suspend(Handle parent) {
    SequenceState* ps = parent.promise().state;
    // Without a state there is no scheduler to run the child. Its frame is freed here, since the
    // awaiter took it over, and false lets the parent go straight on.
    if (!ps) {
        child.destroy();
        return false;
    }
    return ps->scheduler->StartChild(*ps, child);
}

void WaitRequest::await_suspend(Sequence::Handle h) {
    if (SequenceState* s = h.promise().state) s->scheduler->Suspend(*s, *this);
}

SequenceScheduler::SequenceScheduler(World& world) : world_(world) {
    world_.AddPhaseHook(Phase::Sequences, [this] { RunStep(); });
    world_.AddPhaseHook(Phase::EndOfFrame, [this] { RunEndOfFrame(); });
    world_.AddDeactivationListener([this](Component& c) { StopAll(c); });
}

SequenceScheduler::~SequenceScheduler() {
    for (auto& s : states_)
        if (s->h) s->h.destroy();
}

SequenceState* SequenceScheduler::Add(Ref<Component> owner, Sequence::Handle h, std::string name) {
    auto state = std::make_unique<SequenceState>();
    state->id = nextId_++;
    state->h = h;
    state->ownerRef = owner;
    state->name = std::move(name);
    state->scheduler = this;
    // Awaiters are given only the coroutine handle and reach the scheduler through this pointer.
    // Each state has its own heap allocation, so the pointer survives growth of the list.
    h.promise().state = state.get();
    SequenceState* raw = state.get();
    states_.push_back(std::move(state));
    return raw;
}

SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence, std::string name) {
    // The frame now belongs to this function until Add stores it, so the refusal below has to
    // destroy it.
    Sequence::Handle h = sequence.Release();
    if (!h) return {};
    if (owner.IsDestroyed() || !owner.gameObject() || !owner.gameObject()->activeInHierarchy()) {
        world_.Debug().LogError("Coroutine couldn't be started because the game object '" +
                                (owner.gameObject() ? owner.gameObject()->name : std::string("?")) +
                                "' is inactive");
        h.destroy();
        return {};
    }
    SequenceState* s = Add(Ref<Component>(&owner), h, std::move(name));
    SequenceHandle handle(s->id);
    // Runs up to the first wait before returning, so the handle may already name a finished
    // sequence.
    Resume(*s);
    return handle;
}

bool SequenceScheduler::StartChild(SequenceState& parent, Sequence::Handle child) {
    SequenceState* c = Add(parent.ownerRef, child, "");
    c->parent = &parent;
    // The parent still counts as running here, so Finish will not resume it if the child ends
    // inside this call; the return value decides instead.
    parent.kind = WaitKind::Child;
    Resume(*c);
    // A child that ended at once lets the parent go straight on.
    if (c->done) {
        parent.kind = WaitKind::None;
        // True keeps a parent cancelled in the meantime suspended, and its own Resume then
        // finishes it.
        return parent.cancelled;
    }
    return true;
}

void SequenceScheduler::Suspend(SequenceState& s, const WaitRequest& wait) {
    s.kind = wait.kind;
    s.suspendFrame = world_.time().frameCount;
    s.predicate = wait.predicate;
    switch (wait.kind) {
        case WaitKind::Seconds: s.until = world_.time().timeAsDouble() + wait.seconds; break;
        case WaitKind::Realtime: s.until = world_.time().unscaledTimeAsDouble() + wait.seconds; break;
        // Remembers which pass comes next. A wait made during pass 4 stores 5, because the counter
        // has already moved on, and so is skipped until the following pass.
        case WaitKind::EndOfFrame: s.endOfFramePass = endOfFramePass_; break;
        default: break;
    }
}

void SequenceScheduler::Resume(SequenceState& s) {
    if (s.done || s.cancelled || !s.h) return;
    if (SelfGone(s)) {
        EndWithCallers(s);
        return;
    }
    ++depth_;
    // While this is set, stopping the sequence only marks it: destroying a coroutine frame that is
    // executing is undefined behaviour.
    s.running = true;
    s.kind = WaitKind::None;
    s.h.resume();
    s.running = false;
    if (s.h.done() || s.cancelled) Finish(s);
    --depth_;
}

void SequenceScheduler::Finish(SequenceState& s) {
    if (s.done) return;
    // Set before anything else, so that a nested call for the same state returns at once.
    s.done = true;
    if (s.h) {
        // The promise lives inside the frame, so a stored exception must be reported before the
        // frame is destroyed.
        if (s.h.done() && s.h.promise().error) {
            try {
                std::rethrow_exception(s.h.promise().error);
            } catch (const std::exception& e) {
                world_.Debug().LogError("A sequence of " + (s.ownerRef ? s.ownerRef->name() : std::string("?")) +
                                        " failed: " + e.what());
            } catch (...) {
                world_.Debug().LogError("A sequence failed with an unknown error");
            }
        }
        s.h.destroy();
        s.h = {};
    }
    for (auto& other : states_)
        if (other->parent == &s) other->parent = nullptr;
    SequenceState* parent = s.parent;
    s.parent = nullptr;
    // Only a parent suspended on a child goes on. A running one is still inside StartChild, and a
    // cancelled one must not execute again.
    if (parent && !parent->done && !parent->cancelled && parent->kind == WaitKind::Child && !parent->running) {
        Resume(*parent);
    }
}

bool SequenceScheduler::SelfGone(const SequenceState& s) const {
    // Sequences that are not component members have no self and never count as gone.
    return s.h && s.h.promise().hasSelf && !s.h.promise().self;
}

void SequenceScheduler::EndWithCallers(SequenceState& s) {
    // A member sequence of a destroyed component cannot go on; whatever awaits it would wait for
    // good, and may use that component after the await, so it ends too.
    std::vector<SequenceState*> chain;
    for (SequenceState* p = &s; p && !p->done; p = p->parent) chain.push_back(p);
    // All are marked before the first is finished, since finishing a child would otherwise resume
    // its parent. Those still running are finished by their own Resume.
    for (SequenceState* p : chain) p->cancelled = true;
    for (SequenceState* p : chain)
        if (!p->running) Finish(*p);
}

void SequenceScheduler::Cancel(SequenceState& s) {
    if (s.done) return;
    s.cancelled = true;
    if (!s.running) Finish(s);
}

bool SequenceScheduler::Due(const SequenceState& s) const {
    const Time& t = world_.time();
    // This holds even a zero wait for a frame: Wait(0) made in frame 10 is first due in frame 11.
    if (t.frameCount <= s.suspendFrame) return false;
    switch (s.kind) {
        // The small tolerance keeps rounding in the summed time from costing an extra frame.
        case WaitKind::Seconds: return t.timeAsDouble() >= s.until - 1e-6;
        case WaitKind::Realtime: return t.unscaledTimeAsDouble() >= s.until - 1e-6;
        case WaitKind::NextFrame: return true;
        case WaitKind::Until: return !s.predicate || s.predicate();
        // Child and end-of-frame waits are resumed from Finish and RunEndOfFrame, not from here.
        default: return false;
    }
}

void SequenceScheduler::RunStep() {
    // Sequences started during this step wait for the next frame's.
    const std::size_t n = states_.size();
    // Walks by index because a resumed sequence may start others and make the list reallocate.
    for (std::size_t i = 0; i < n; ++i) {
        SequenceState& s = *states_[i];
        if (s.done || s.running) continue;
        if (!s.ownerRef) {
            Cancel(s);
            continue;
        }
        if (SelfGone(s)) {  // before Due: a predicate may read the component
            EndWithCallers(s);
            continue;
        }
        if (Due(s)) Resume(s);
    }
    Compact();
}

void SequenceScheduler::RunEndOfFrame() {
    // The counter moves before any resume, which is what sets waits made during this pass apart
    // from older ones.
    const std::uint64_t pass = endOfFramePass_++;
    const std::size_t n = states_.size();
    for (std::size_t i = 0; i < n; ++i) {
        SequenceState& s = *states_[i];
        if (s.done || s.running || s.kind != WaitKind::EndOfFrame || s.endOfFramePass > pass) continue;
        if (!s.ownerRef) Cancel(s);
        else Resume(s);
    }
    Compact();
}

void SequenceScheduler::Compact() {
    // An outer Resume still uses its state after the coroutine returns, so nothing may be erased
    // beneath it.
    if (depth_ > 0) return;
    // A finished child may still be named by its parent's state only through `parent`, which is
    // cleared on finish, so finished states can go.
    states_.erase(std::remove_if(states_.begin(), states_.end(), [](auto& s) { return s->done; }), states_.end());
}

void SequenceScheduler::Stop(const SequenceHandle& handle) {
    SequenceState* target = nullptr;
    for (auto& s : states_)
        if (s->id == handle.id() && !s->done) target = s.get();
    if (!target) return;
    // Stopping a sequence also stops the chain of children it waits for. All are marked first, so
    // that a child's end does not resume the stopped parent.
    std::vector<SequenceState*> chain{target};
    // The list grows while it is walked, so children of children are found as well.
    for (std::size_t i = 0; i < chain.size(); ++i)
        for (auto& c : states_)
            if (c->parent == chain[i] && !c->done) chain.push_back(c.get());
    for (SequenceState* s : chain) s->cancelled = true;
    for (SequenceState* s : chain)
        if (!s->running) Finish(*s);
}

void SequenceScheduler::StopNamed(const Component& owner, const std::string& name) {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        SequenceState& s = *states_[i];
        // Children are added with an empty name, so they are reached through their parent, never
        // by name.
        if (s.ownerRef.get() == &owner && !s.done && !s.name.empty() && s.name == name) Stop(SequenceHandle(s.id));
    }
}

void SequenceScheduler::StopAll(const Component& owner) {
    // A parent is added before its children and compaction keeps the order, so it is already
    // cancelled when a child ends and is not resumed by it.
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i]->ownerRef.get() == &owner) Cancel(*states_[i]);
}

bool SequenceScheduler::IsRunning(const SequenceHandle& handle) const {
    // An id no longer in the list has finished and been compacted, or was never given out; a
    // sequence waiting between frames counts as running.
    for (auto& s : states_)
        if (s->id == handle.id()) return !s->done;
    return false;
}

std::size_t SequenceScheduler::RunningCount() const {
    // Children count separately: a sequence awaiting another one makes two.
    return static_cast<std::size_t>(std::count_if(states_.begin(), states_.end(), [](auto& s) { return !s->done; }));
}

std::size_t SequenceScheduler::RunningCount(const Component& owner) const {
    return static_cast<std::size_t>(std::count_if(states_.begin(), states_.end(), [&](auto& s) {
        return !s->done && s->ownerRef.get() == &owner;
    }));
}

// ---- the component's side ----

SequenceHandle Component::StartCoroutine(Sequence sequence, std::string name) {
    return world().Get<SequenceScheduler>().Start(*this, std::move(sequence), std::move(name));
}

void Component::StopCoroutine(const SequenceHandle& handle) {
    if (auto* s = world().TryGet<SequenceScheduler>()) s->Stop(handle);
}

void Component::StopCoroutine(const std::string& name) {
    if (auto* s = world().TryGet<SequenceScheduler>()) s->StopNamed(*this, name);
}

void Component::StopAllCoroutines() {
    if (auto* s = world().TryGet<SequenceScheduler>()) s->StopAll(*this);
}

}  // namespace mma
