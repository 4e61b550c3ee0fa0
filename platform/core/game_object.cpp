/*
 * Keeps an object's active state and its list of components, and tells the world when either
 * changes. Whether an object is active depends on its whole parent chain, so the answer is cached
 * per object under the world's hierarchy stamp. SetActive compares that answer before and after
 * the change to choose the world call.
 */
#include "platform/core/game_object.h"

#include "platform/core/world.h"
#include "platform/reflect/reflect.h"

namespace mma {

GameObject::GameObject(World& world, std::string n, Scene* scene)
    : name(std::move(n)), world_(&world), scene_(scene) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    const std::uint64_t stamp = world_->hierarchyStamp_;
    if (activeStamp_ == stamp) return activeCache_;
    // Up to the first parent with a valid cache, then down again filling the caches on the way,
    // so the bones of one skeleton walk their chain once. No recursion: chains may be deep.
    std::size_t walked = 0, lastHidden = 0;
    bool anyHidden = false, above = true;
    for (const GameObject* g = this; g; ++walked) {
        if (g->activeStamp_ == stamp) {
            // The cached ancestor answers for everything over it and is not counted in walked, so
            // the second loop stops below it.
            above = g->activeCache_;
            break;
        }
        if (!g->activeSelf_) anyHidden = true, lastHidden = walked;
        const Transform* parent = g->transform_ ? g->transform_->parent() : nullptr;
        g = parent ? parent->gameObject() : nullptr;
    }
    const GameObject* g = this;
    for (std::size_t i = 0; i < walked; ++i) {
        // An inactive object hides itself and those below it. With this active, its parent
        // inactive and an active root, walked is 3 and lastHidden 1: steps 0 and 1 get false, the
        // root true.
        g->activeCache_ = above && !(anyHidden && i <= lastHidden);
        g->activeStamp_ = stamp;
        const Transform* parent = g->transform_ ? g->transform_->parent() : nullptr;
        g = parent ? parent->gameObject() : nullptr;
    }
    return activeCache_;
}

void GameObject::SetActive(bool value) {
    if (value == activeSelf_) return;
    bool before = activeInHierarchy();
    activeSelf_ = value;
    // Must come between the two queries, or the second would return the value cached by the first.
    world_->HierarchyChanged();
    bool after = activeInHierarchy();
    // Under an inactive parent both answers are false, so only the object's own flag changes.
    if (before == after || isTemplate_) return;
    if (after) world_->OnHierarchyActivated(this);
    else world_->OnHierarchyDeactivated(this);
}

Component* GameObject::Attach(std::unique_ptr<Component> c, std::unique_ptr<Component> (*clone)(const Component&),
                              int order, std::uint8_t overrides) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->world_ = world_;
    raw->clone_ = clone;
    raw->executionOrder_ = order;
    raw->overrides_ = overrides;
    components_.push_back(std::move(c));
    world_->ObjectsChanged();
    // Registered last, when the component is owned by the list and its object, world and order are
    // set.
    if (!isTemplate_) world_->Register(raw);
    return raw;
}

namespace {
void Send(GameObject& go, const std::string& method, const MethodArg& arg) {
    if (Reflect::SendMessage(go.components(), method, arg) == 0)
        go.world().Debug().LogWarning("SendMessage " + method + " has no receiver on " + go.name);
}
}  // namespace

void GameObject::SendMessage(const std::string& method) { Send(*this, method, MethodArg{}); }
void GameObject::SendMessage(const std::string& method, int value) { Send(*this, method, MethodArg{value}); }
void GameObject::SendMessage(const std::string& method, float value) { Send(*this, method, MethodArg{value}); }
void GameObject::SendMessage(const std::string& method, const std::string& value) {
    Send(*this, method, MethodArg{value});
}

namespace detail {
// Lets the AddComponent template look up an order without its header including the reflection.
int ExecutionOrderOf(const std::type_info& type) { return Reflect::ExecutionOrder(type); }
}  // namespace detail

}  // namespace mma
