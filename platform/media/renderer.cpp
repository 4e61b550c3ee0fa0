/*
 * Holds the material slots of a renderer and makes private copies of materials on demand. A slot's
 * current pointer says what it uses; its instance owns a material only once material() has made a
 * copy. The shared getters return current as it is, while material() and materials() switch the
 * slot to its own copy first. Materials are resolved against the world's Resources when they are
 * handed out.
 */
#include "platform/media/renderer.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace mma {

Renderer::Renderer(const Renderer& other) : Component(other) {
    slots_.resize(other.slots_.size());
    for (std::size_t i = 0; i < other.slots_.size(); ++i) {
        const Slot& from = other.slots_[i];
        // A slot that uses its own instance gets a new copy, and current must point at that copy,
        // not at the original's. Other slots go on sharing the same material.
        if (from.instance && from.current.get() == from.instance.get()) {
            slots_[i].instance = std::make_unique<Material>(*from.instance);
            slots_[i].instance->name = from.instance->name;
            slots_[i].current = slots_[i].instance.get();
        } else {
            slots_[i].current = from.current.get();
        }
    }
}

Material* Renderer::Resolved(Material* m) {
    // Resolving waits until a getter needs the material, and is skipped once it has been done.
    if (m && !m->resolved()) m->Resolve(world().Get<Resources>());
    return m;
}

Material* Renderer::sharedMaterial() { return slots_.empty() ? nullptr : Resolved(slots_[0].current.get()); }

Material* Renderer::sharedMaterial(int slot) {
    return slot < 0 || slot >= materialCount() ? nullptr : Resolved(slots_[slot].current.get());
}

void Renderer::SetSharedMaterial(Material* material) {
    if (slots_.empty()) slots_.emplace_back();
    slots_[0].instance.reset();
    slots_[0].current = material;
}

std::vector<Material*> Renderer::sharedMaterials() {
    std::vector<Material*> out;
    for (Slot& s : slots_) out.push_back(Resolved(s.current.get()));
    return out;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) {
    slots_.clear();
    slots_.resize(materials.size());
    for (std::size_t i = 0; i < materials.size(); ++i) slots_[i].current = materials[i];
}

Material* Renderer::material(int slot) {
    if (slot < 0 || slot >= materialCount()) {
        Debug().LogWarning("Renderer on " + name() + " has no material slot " + std::to_string(slot));
        return nullptr;
    }
    Slot& s = slots_[slot];
    Material* current = Resolved(s.current.get());
    if (!current) return nullptr;
    // The slot already uses its own copy, so repeated calls return the same material and changes
    // made to it are kept.
    if (s.instance && current == s.instance.get()) return current;
    auto instance = std::make_unique<Material>(*current);
    instance->name = current->name + " (Instance)";
    s.instance = std::move(instance);
    s.current = s.instance.get();
    return s.instance.get();
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    // Goes through material(), so this call gives an instance to each slot that has a material;
    // use sharedMaterials() to look without copying.
    for (int i = 0; i < materialCount(); ++i) out.push_back(material(i));
    return out;
}

}  // namespace mma
