#include "platform/ui/ui_event.h"

#include "platform/core/world.h"

namespace mma::detail {

void InvokeBinding(const UiBinding& binding, const MethodArg& value) {
    GameObject* target = binding.target.get();
    if (!target) return;
    const MethodArg& arg = binding.dynamic ? value : binding.argument;
    // Snapshot: a called method may add components.
    std::vector<Component*> components;
    for (auto& c : target->components()) components.push_back(c.get());
    int called = 0;
    bool wrongArgument = false;
    for (Component* c : components) {
        CallResult r = Reflect::Invoke(*c, binding.method, arg);
        if (r == CallResult::Called) ++called;
        else if (r == CallResult::WrongArgument) wrongArgument = true;
    }
    if (called > 0) return;
    if (wrongArgument)
        target->world().Debug().LogWarning("UI: " + binding.method + " on " + target->name +
                                           " does not take the bound argument");
    else
        target->world().Debug().LogWarning("UI: no component of " + target->name + " has the method " +
                                           binding.method);
}

}  // namespace mma::detail
