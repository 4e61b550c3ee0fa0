/*
 * Keeps shader properties by name in one map per type. A material built from an index entry holds
 * its textures as paths in pendingTextures_ until Resolve loads them into textures_; LoadMaterial
 * does both steps. In between, GetTexture returns null for such a property although HasProperty is
 * already true.
 */
#include "platform/media/material.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/core/json_fields.h"

namespace mma {

namespace {
float JsonFloat(const Json& v, float fallback) {
    if (!v.is_number()) return fallback;
    float f = v.get<float>();
    // Checked after the conversion to float, so a value that ends up infinite or NaN also takes
    // the fallback.
    return std::isfinite(f) ? f : fallback;
}
}  // namespace

std::unique_ptr<Asset> MakeMaterialAsset(const Json& entry) {
    auto m = std::make_unique<Material>();
    m->shader = TextField(entry, "shader");
    if (auto it = entry.find("textures"); it != entry.end() && it->is_object())
        for (auto& [property, path] : it->items())
            if (path.is_string()) m->pendingTextures_[property] = path.get<std::string>();
    if (auto it = entry.find("colors"); it != entry.end() && it->is_object())
        for (auto& [property, c] : it->items()) {
            // Fewer than three parts leaves the property unset. [1, 0.5, 0] is accepted and gets
            // alpha 1.
            if (!c.is_array() || c.size() < 3) continue;
            m->colors_[property] = {JsonFloat(c[0], 0), JsonFloat(c[1], 0), JsonFloat(c[2], 0),
                                    c.size() > 3 ? JsonFloat(c[3], 1) : 1.0f};
        }
    if (auto it = entry.find("floats"); it != entry.end() && it->is_object())
        for (auto& [property, f] : it->items())
            if (f.is_number()) m->floats_[property] = JsonFloat(f, 0);
    return m;
}

MMA_ASSET_KIND("material", MakeMaterialAsset);

void Material::SetTexture(const std::string& property, Texture* texture) {
    // A texture set by hand replaces the asset's path; if the path stayed, a later Resolve would
    // overwrite the new texture or undo the clearing.
    pendingTextures_.erase(property);
    if (texture) textures_[property] = texture;
    else textures_.erase(property);
}

Texture* Material::GetTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second.get();
}

void Material::SetColor(const std::string& property, Color color) { colors_[property] = color; }

Color Material::GetColor(const std::string& property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::clear() : it->second;
}

void Material::SetFloat(const std::string& property, float value) { floats_[property] = value; }

float Material::GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetVector(const std::string& property, ShaderVector value) { vectors_[property] = value; }

ShaderVector Material::GetVector(const std::string& property) const {
    auto it = vectors_.find(property);
    return it == vectors_.end() ? ShaderVector{} : it->second;
}

bool Material::HasProperty(const std::string& property) const {
    // A texture entry counts only while its reference holds something, but a path still waiting to
    // be loaded counts by its presence alone.
    return (textures_.count(property) && textures_.at(property)) || colors_.count(property) ||
           floats_.count(property) || vectors_.count(property) || pendingTextures_.count(property);
}

void Material::Resolve(Resources& resources) {
    // The paths are moved out first because SetTexture erases from pendingTextures_, which would
    // invalidate the iterator of a loop over that map. The clear makes the moved-from map surely
    // empty, so resolved() becomes true even when a path fails to load.
    auto pending = std::move(pendingTextures_);
    pendingTextures_.clear();
    for (auto& [property, path] : pending) {
        // A path that does not exist gives null, which makes SetTexture clear the property.
        Texture* t = resources.Exists(path) ? resources.Load<Texture>(path) : nullptr;
        SetTexture(property, t);
    }
}

Material* LoadMaterial(World& world, const std::string& path) {
    auto& resources = world.Get<Resources>();
    auto* m = resources.Load<Material>(path);
    // A material with no paths left is returned as it is, so textures the game has set since are
    // kept.
    if (m && !m->resolved()) m->Resolve(resources);
    return m;
}

}  // namespace mma
