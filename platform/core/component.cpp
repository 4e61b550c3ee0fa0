/*
 * Forwards a component's shorthands to its object and world, and turns a write to the enabled flag
 * into an OnEnable or OnDisable call when the object's state allows one.
 */
#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace mma {

EnabledFlag& EnabledFlag::operator=(bool value) {
    owner_->SetEnabled(value);
    return *this;
}

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(const std::string& t) const { return gameObject_->tag == t; }
bool Component::isActiveAndEnabled() const { return enabled && gameObject_ && gameObject_->activeInHierarchy(); }
Logger& Component::Debug() const { return world_->Debug(); }
Time& Component::time() const { return world_->time(); }
Random& Component::random() const { return world_->random(); }

void Component::SetEnabled(bool value) {
    if (enabled.value_ == value) return;
    enabled.value_ = value;
    // The value is already stored, so on a template, an inactive object or before Awake the write
    // lasts but runs no callback.
    if (!gameObject_ || gameObject_->isTemplate() || IsDestroyed()) return;
    if (!gameObject_->activeInHierarchy() || !awoken_) return;
    if (value && !enableCalled_) {
        world_->CallOnEnable(this);
    } else if (!value && enableCalled_) {
        // Cleared first, so an OnDisable that sets enabled back to true still reaches
        // CallOnEnable.
        enableCalled_ = false;
        OnDisable();
    }
}

}  // namespace mma
