// The menu music object: an audio source that loops its clip from the moment it is made.
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/media/audio_source.h"

namespace mma {
namespace {

void BuildMusicLoop(World& world, GameObject& root, const Json& values) {
    auto* source = root.AddComponent<AudioSource>();
    source->clip = world.Get<Resources>().Load<AudioClip>(values.value("clip", std::string()));
    source->volume = values.value("volume", 1.0f);
    source->loop = true;
    source->playOnAwake = true;
}

}  // namespace
}  // namespace mma

MMA_PREFAB("MusicLoop", mma::BuildMusicLoop);
