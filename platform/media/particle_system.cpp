/*
 * Playback is a flag and a start time compared with the world's clock when asked; nothing is
 * updated per frame.
 */
#include "platform/media/particle_system.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(ParticleSystem, "ParticleSystem")
    .Method("Play", &ParticleSystem::Play)
    .Method("Stop", &ParticleSystem::Stop)
    .Method("Emit", &ParticleSystem::Emit);

double ParticleSystem::Elapsed() const { return world().time().timeAsDouble() - startedAt_; }

void ParticleSystem::Play() {
    // Asks isPlaying() and not playing_, which stays true after a one-shot cycle runs out; so a
    // finished system can start again.
    if (isPlaying()) return;
    playing_ = true;
    startedAt_ = world().time().timeAsDouble();
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Emit(int count) {
    if (count > 0) emitted_ += count;
}

bool ParticleSystem::isPlaying() const {
    if (!playing_) return false;
    if (loop) return true;
    return Elapsed() < static_cast<double>(duration);
}

float ParticleSystem::time() const {
    if (!isPlaying()) return 0;
    double t = Elapsed();
    // 12 seconds into a loop of 5 reads as 2. A zero, negative or endless duration has no cycle to
    // wrap, so the plain elapsed time is returned.
    if (loop && duration > 0 && std::isfinite(duration)) t = std::fmod(t, static_cast<double>(duration));
    return static_cast<float>(t);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() { Stop(); }

}  // namespace mma
