// A particle effect on an object (the fight's fire, a hit's sparks). Headless there is nothing to
// draw, so it keeps only what game code asks of it: whether it plays, and what it was told to emit.
//
// Play starts a cycle of `duration` seconds of scaled time (slow motion lengthens it, time scale 0
// holds it); a looping system plays until stopped, one that does not loop stops at the end of its
// cycle. Play while playing goes on with the running cycle. Emit(count) puts out that many
// particles at once, playing or not. Disabling the system or hiding its object stops it; with
// playOnAwake it starts when enabled.
#pragma once

#include "platform/core/component.h"

namespace mma {

class ParticleSystem : public Component {
public:
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;

    void Play();
    void Stop();
    void Emit(int count);

    bool isPlaying() const;
    bool isStopped() const { return !isPlaying(); }
    // Seconds of scaled time into the running cycle; 0 when it does not play.
    float time() const;
    // Particles put out by Emit since the object was made.
    long long emittedCount() const { return emitted_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    double Elapsed() const;
    bool playing_ = false;
    double startedAt_ = 0;
    long long emitted_ = 0;
};

}  // namespace mma
