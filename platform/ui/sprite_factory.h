// Sprites made by code from a texture (a flipbook frame, a downloaded picture), kept for the
// world's life (world.Get<SpriteFactory>()). Asking twice for the same texture, rectangle and
// pivot gives the same sprite, so a screen built again and again does not pile them up.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/resources.h"

namespace mma {

class TextureSprite : public Sprite {
public:
    Ref<Texture> texture;
};

class SpriteFactory {
public:
    explicit SpriteFactory(World&) {}

    // Null for a null texture. The sprite is named after the texture.
    Sprite* Create(Texture* texture, Rect rect, Vector2 pivot = {0.5f, 0.5f});
    // The whole texture, pivot at the centre.
    Sprite* Create(Texture* texture);
    int count() const { return static_cast<int>(sprites_.size()); }

private:
    std::vector<std::unique_ptr<TextureSprite>> sprites_;
};

}  // namespace mma
