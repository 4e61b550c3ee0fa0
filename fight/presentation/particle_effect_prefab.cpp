// The halls' effects (fog, fire, the big celebration's shower): an object with a particle system
// whose cycle, looping and start the content sets.
#include "platform/core/json_fields.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/media/particle_system.h"

namespace mma {
namespace {

void BuildParticleEffect(World&, GameObject& root, const Json& values) {
    auto* particles = root.AddComponent<ParticleSystem>();
    const float duration = FloatField(values, "duration", particles->duration);
    if (duration > 0) particles->duration = duration;
    auto flag = [&](const char* key, bool fallback) {
        auto it = values.find(key);
        return it != values.end() && it->is_boolean() ? it->get<bool>() : fallback;
    };
    particles->loop = flag("loop", particles->loop);
    particles->playOnAwake = flag("playOnAwake", particles->playOnAwake);
}

}  // namespace
}  // namespace mma

MMA_PREFAB("ParticleEffect", mma::BuildParticleEffect);
