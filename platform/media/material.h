// Materials: a shader name and named texture, colour, float and vector properties.
//
// Index entry of a material asset (kind "material"):
//   {"name": "Body", "kind": "material", "shader": "Fighter/Body",
//    "textures": {"_DiffuseBase": "Skins/Skin1"}, "colors": {"_Color": [1, 1, 1, 1]},
//    "floats": {"_Shininess": 0.04}}
// Texture paths of an asset are loaded when a renderer first hands the material out, or by
// Resolve(); a path that holds no texture leaves the property empty.
#pragma once

#include <map>
#include <string>

#include "platform/core/math.h"
#include "platform/core/resources.h"

namespace mma {

struct ShaderVector {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const ShaderVector&) const = default;
};

class Material : public Asset {
public:
    static constexpr const char* kMainTexture = "_MainTex";
    static constexpr const char* kMainColor = "_Color";

    Material() = default;
    // A copy is a new material (an instance) with the same shader and property values.
    Material(const Material& other) = default;

    std::string shader;

    // A null texture clears the property: it then reads as null and HasProperty says false unless
    // another kind of property has that name.
    void SetTexture(const std::string& property, Texture* texture);
    Texture* GetTexture(const std::string& property) const;
    void SetColor(const std::string& property, Color color);
    // A colour never set reads as (0, 0, 0, 0).
    Color GetColor(const std::string& property) const;
    void SetFloat(const std::string& property, float value);
    float GetFloat(const std::string& property) const;
    void SetVector(const std::string& property, ShaderVector value);
    ShaderVector GetVector(const std::string& property) const;
    bool HasProperty(const std::string& property) const;

    Texture* mainTexture() const { return GetTexture(kMainTexture); }
    void SetMainTexture(Texture* texture) { SetTexture(kMainTexture, texture); }
    Color color() const { return GetColor(kMainColor); }
    void SetMainColor(Color c) { SetColor(kMainColor, c); }

    // Loads the texture paths named by the asset's index entry.
    void Resolve(Resources& resources);
    bool resolved() const { return pendingTextures_.empty(); }

private:
    friend std::unique_ptr<Asset> MakeMaterialAsset(const Json& entry);
    std::map<std::string, Ref<Texture>> textures_;
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, ShaderVector> vectors_;
    std::map<std::string, std::string> pendingTextures_;  // property -> resource path
};

// Loads a material asset with its textures.
Material* LoadMaterial(World& world, const std::string& path);

}  // namespace mma
