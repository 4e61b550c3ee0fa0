/*
 * Hands out sprites the factory owns, looking for an equal one by a linear search before making
 * another.
 */
#include "platform/ui/sprite_factory.h"

namespace mma {

Sprite* SpriteFactory::Create(Texture* texture, Rect rect, Vector2 pivot) {
    if (!texture) return nullptr;
    // A sprite whose texture reference has gone null is destroyed here, so a raw pointer to it
    // does not outlive this call.
    std::erase_if(sprites_, [](const auto& s) { return !s->texture; });
    for (auto& s : sprites_)
        if (s->texture.get() == texture && s->rect == rect && s->pivot == pivot) return s.get();
    auto s = std::make_unique<TextureSprite>();
    s->texture = texture;
    s->rect = rect;
    s->pivot = pivot;
    s->name = texture->name;
    s->kind = "sprite";
    sprites_.push_back(std::move(s));
    return sprites_.back().get();
}

Sprite* SpriteFactory::Create(Texture* texture) {
    if (!texture) return nullptr;
    return Create(texture, {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)});
}

}  // namespace mma
