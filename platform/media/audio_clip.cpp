/*
 * Builds sound assets from index entries, raising a negative length to 0, and registers the
 * builder for kind "audio".
 */
#include "platform/media/audio_clip.h"

#include <algorithm>

#include "platform/core/json_fields.h"

namespace mma {

namespace {
std::unique_ptr<Asset> MakeClip(const Json& e) {
    auto c = std::make_unique<AudioClip>();
    c->length = std::max(0.0f, FloatField(e, "length", 0));
    return c;
}
}  // namespace

MMA_ASSET_KIND("audio", MakeClip);

}  // namespace mma
