#include "platform/core/object.h"

#include <atomic>
#include <unordered_map>

#include "platform/core/clone_context.h"

namespace mma {

namespace {
std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
thread_local detail::CloneContext* currentClone = nullptr;
}  // namespace

Object::Object() : life_(std::make_shared<detail::Life>(detail::Life{this})), id_(NextId()) {}
Object::Object(const Object&) : Object() {}
Object::~Object() { life_->object = nullptr; }

namespace detail {

CloneContext* CurrentCloneContext() { return currentClone; }

CloneScope::CloneScope(CloneContext& ctx) : previous_(currentClone) { currentClone = &ctx; }
CloneScope::~CloneScope() { currentClone = previous_; }

void RecordClonedRef(CloneContext* ctx, void* ref, void (*remap)(void*, CloneContext&)) {
    ctx->refs.push_back({ref, remap});
}

Object* RemapCloned(CloneContext& ctx, Object* original) {
    auto it = ctx.map.find(original);
    return it == ctx.map.end() ? original : it->second;
}

void CloneContext::RemapAll() {
    // Remapping copies Refs; that must not record more entries.
    CloneContext* saved = currentClone;
    currentClone = nullptr;
    for (auto& r : refs) r.remap(r.ref, *this);
    currentClone = saved;
}

}  // namespace detail
}  // namespace mma
