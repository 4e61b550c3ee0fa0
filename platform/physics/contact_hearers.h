// The components of one object that hear its contacts, kept by its colliders and rigid bodies so
// that a step does not look through the object's components again while none was made or destroyed.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"

namespace mma {

class ContactHearers {
public:
    ContactHearers() = default;
    // A copy (of a cloned collider or body) starts empty: the list names the original's components.
    ContactHearers(const ContactHearers&) {}
    ContactHearers& operator=(const ContactHearers&) { return *this; }

private:
    friend class Physics;
    std::vector<Ref<Component>> list_;  // in the object's order: those whose type overrides a contact callback
    std::uint8_t heard_ = 0;            // the contact callbacks any of them overrides
    std::uint64_t version_ = 0;         // the world's objectsVersion() it was taken at; none is 0
};

}  // namespace mma
