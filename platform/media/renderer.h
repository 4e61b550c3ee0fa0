// The base of the mesh renderers: material slots and per-renderer material instances.
//
// sharedMaterial/sharedMaterials are the materials a slot uses, often assets that many renderers
// share. material()/material(slot)/materials() give this renderer's own instance of a slot, made on
// first use as a copy of what the slot used (named "<name> (Instance)"); from then on the slot
// uses the instance, so changing it never changes another renderer or the shared asset. A cloned
// renderer (Instantiate) gets copies of the original's instances, never the same ones.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/media/material.h"

namespace mma {

class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& other);

    int materialCount() const { return static_cast<int>(slots_.size()); }
    // Slot 0; null when the renderer has no material.
    Material* sharedMaterial();
    // The material of a slot; null for a slot it lacks. Allocates nothing, so a front end can read
    // it every frame.
    Material* sharedMaterial(int slot);
    // Sets slot 0 (adding it when there are no slots); drops that slot's instance.
    void SetSharedMaterial(Material* material);
    std::vector<Material*> sharedMaterials();
    void SetSharedMaterials(const std::vector<Material*>& materials);
    // The engine's "renderer.material = m": the same as SetSharedMaterial.
    void SetMaterial(Material* material) { SetSharedMaterial(material); }

    // This renderer's instance of slot 0 / of a slot; null (and a log line) for a slot it lacks or a
    // slot without a material.
    Material* material() { return material(0); }
    Material* material(int slot);
    std::vector<Material*> materials();

private:
    struct Slot {
        Ref<Material> current;
        std::unique_ptr<Material> instance;  // owned when current is this renderer's instance
    };
    Material* Resolved(Material* m);

    std::vector<Slot> slots_;
};

}  // namespace mma
