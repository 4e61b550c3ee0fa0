#include "platform/core/object.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>

#include "platform/core/clone_context.h"

namespace mma {

namespace {
std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

struct FreeSlots {
    std::mutex mutex;
    std::vector<std::uint32_t> free;  // last freed first: a freed slot is soon reused
    std::uint32_t used = 0;           // slots handed out so far, free or not
};
// Never destroyed: an object may end during the process's exit, after any static of ours.
FreeSlots& Slots() {
    static FreeSlots* slots = new FreeSlots;
    return *slots;
}
}  // namespace

Object::Object() : id_(NextId()) { slot_ = detail::ObjectSlots::Take(version_); }
Object::Object(const Object&) : Object() {}
Object::~Object() { MarkDestroyed(); }

namespace detail {

std::uint32_t ObjectSlots::Take(std::uint32_t& version) {
    FreeSlots& s = Slots();
    std::lock_guard lock(s.mutex);
    std::uint32_t slot;
    if (!s.free.empty()) {
        slot = s.free.back();
        s.free.pop_back();
    } else {
        slot = s.used;
        const std::uint32_t chunk = slot >> kChunkBits;
        if (chunk >= kMaxChunks) {
            std::fputs("mma: out of object slots\n", stderr);
            std::abort();
        }
        if (!chunks_[chunk]) chunks_[chunk] = new std::uint32_t[kChunkSize]();  // lives as long as the process
        ++s.used;
    }
    version = Version(slot);
    return slot;
}

void ObjectSlots::Release(std::uint32_t slot) {
    FreeSlots& s = Slots();
    std::lock_guard lock(s.mutex);
    std::uint32_t& v = chunks_[slot >> kChunkBits][slot & (kChunkSize - 1)];
    // A slot whose version would wrap is retired: an old Ref could otherwise match again.
    if (++v != 0xFFFFFFFFu) s.free.push_back(slot);
}

CloneScope::CloneScope(CloneContext& ctx) : previous_(currentClone) { currentClone = &ctx; }
CloneScope::~CloneScope() { currentClone = previous_; }

void RecordClonedRef(CloneContext* ctx, void* ref, void (*remap)(void*, CloneContext&)) {
    ctx->refs.push_back({ref, remap});
}

namespace {
bool OriginalBefore(const std::pair<Object*, Object*>& a, const std::pair<Object*, Object*>& b) {
    return std::less<Object*>()(a.first, b.first);
}
}  // namespace

Object* RemapCloned(CloneContext& ctx, Object* original) {
    auto it = std::lower_bound(ctx.map.begin(), ctx.map.end(), std::pair<Object*, Object*>(original, nullptr),
                               OriginalBefore);
    return it == ctx.map.end() || it->first != original ? original : it->second;
}

void CloneContext::RemapAll() {
    std::sort(map.begin(), map.end(), OriginalBefore);
    // Remapping copies Refs; that must not record more entries.
    CloneContext* saved = currentClone;
    currentClone = nullptr;
    for (auto& r : refs) r.remap(r.ref, *this);
    currentClone = saved;
}

}  // namespace detail
}  // namespace mma
