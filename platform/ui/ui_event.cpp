#include "platform/ui/ui_event.h"

#include "platform/core/world.h"

namespace mma::detail {

void InvokeBinding(const UiBinding& binding, const MethodArg& value) {
    // Handles, not pointers: a called method may destroy the target or load a scene.
    Ref<GameObject> target = binding.target;
    if (!target) return;
    const MethodArg& arg = binding.dynamic ? value : binding.argument;
    World& world = target->world();
    thread_local ScratchLists<Ref<Component>> scratch;  // a click allocates nothing
    ScratchLists<Ref<Component>>::Lease lease(scratch);
    std::vector<Ref<Component>>& components = lease.list();
    for (auto& c : target->components()) components.emplace_back(c.get());
    int called = 0;
    bool wrongArgument = false;
    for (const Ref<Component>& ref : components) {
        Component* c = ref.get();
        if (!c) continue;
        CallResult r = Reflect::Invoke(*c, binding.method, arg);
        if (r == CallResult::Called) ++called;
        else if (r == CallResult::WrongArgument) wrongArgument = true;
    }
    // With nothing called, nothing ran that could have destroyed the target.
    if (called > 0 || !target) return;
    if (wrongArgument)
        world.Debug().LogWarning("UI: " + binding.method + " on " + target->name + " does not take the bound argument");
    else
        world.Debug().LogWarning("UI: no component of " + target->name + " has the method " + binding.method);
}

}  // namespace mma::detail
