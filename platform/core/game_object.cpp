#include "platform/core/game_object.h"

#include "platform/core/world.h"
#include "platform/reflect/reflect.h"

namespace mma {

GameObject::GameObject(World& world, std::string n, Scene* scene)
    : name(std::move(n)), world_(&world), scene_(scene) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (value == activeSelf_) return;
    bool before = activeInHierarchy();
    activeSelf_ = value;
    bool after = activeInHierarchy();
    if (before == after || isTemplate_) return;
    if (after) world_->OnHierarchyActivated(this);
    else world_->OnHierarchyDeactivated(this);
}

Component* GameObject::Attach(std::unique_ptr<Component> c, std::unique_ptr<Component> (*clone)(const Component&),
                              int order) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->world_ = world_;
    raw->clone_ = clone;
    raw->executionOrder_ = order;
    components_.push_back(std::move(c));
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
int ExecutionOrderOf(const std::type_info& type) { return Reflect::ExecutionOrder(type); }
}  // namespace detail

}  // namespace mma
