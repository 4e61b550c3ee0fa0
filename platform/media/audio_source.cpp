/*
 * Derives playback from timestamps on the unscaled clock, with no update per frame. Play stores
 * the clip and its start time, Pause stores the position reached, and isPlaying and time work out
 * their answers from these when asked. One-shots run beside the main clip and share one end time.
 * Each start is also recorded in the world's AudioSettings.
 */
#include "platform/media/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/media/audio_settings.h"
#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(AudioSource, "AudioSource")
    .Method("Play", &AudioSource::Play)
    .Method("Stop", &AudioSource::Stop)
    .Method("Pause", &AudioSource::Pause)
    .Method("UnPause", &AudioSource::UnPause);

double AudioSource::Now() const { return world().time().unscaledTimeAsDouble(); }

float AudioSource::effectiveVolume() const {
    if (mute) return 0;
    return Mathf::Clamp01(volume) * world().Get<AudioSettings>().masterVolume();
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug().LogWarning("AudioSource on " + name() + " cannot play while disabled");
        return;
    }
    if (!clip) return;
    playing_ = clip.get();
    startedAt_ = Now();
    paused_ = false;
    world().Get<AudioSettings>().Record({name(), clip->name, false, effectiveVolume(), Now()});
}

void AudioSource::PlayOneShot(AudioClip* sound, float volumeScale) {
    if (!sound) {
        Debug().LogWarning("AudioSource on " + name() + ": PlayOneShot without a clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug().LogWarning("AudioSource on " + name() + " cannot play while disabled");
        return;
    }
    // One end time covers overlapping one-shots: with 12 stored, a 0.5 second sound started at 10
    // leaves 12 in place.
    oneShotsUntil_ = std::max(oneShotsUntil_, Now() + sound->length);
    // A scale that is not finite counts as 1 and a negative one as 0; there is no upper bound.
    float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f;
    world().Get<AudioSettings>().Record({name(), sound->name, true, effectiveVolume() * scale, Now()});
}

void AudioSource::Stop() {
    playing_ = nullptr;
    paused_ = false;
    oneShotsUntil_ = 0;
}

void AudioSource::Pause() {
    // Already paused also counts as not playing, so a second Pause keeps the first stored
    // position.
    if (!MainPlaying()) return;
    pausedPosition_ = Now() - startedAt_;
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    // Moves the start so the position carries on: started at 10 and paused at 12 stores 2, and
    // resuming at 20 sets the start to 18.
    startedAt_ = Now() - pausedPosition_;
}

bool AudioSource::MainPlaying() const {
    AudioClip* c = playing_.get();
    // `clip` is a plain public field, so a change to it is noticed by this comparison.
    if (!c || c != clip.get() || paused_) return false;
    // The small margin ends a clip whose elapsed time falls just short of its length through
    // rounding.
    return loop || Now() - startedAt_ < static_cast<double>(c->length) - 1e-9;
}

bool AudioSource::isPlaying() const { return MainPlaying() || (!paused_ && Now() < oneShotsUntil_ - 1e-9); }

float AudioSource::time() const {
    AudioClip* c = playing_.get();
    if (!c || c != clip.get()) return 0;
    double t = paused_ ? pausedPosition_ : Now() - startedAt_;
    // Must come before fmod, which gives NaN for a length of 0.
    if (c->length <= 0) return 0;
    if (loop) t = std::fmod(t, static_cast<double>(c->length));
    else if (t >= c->length) return 0;
    return static_cast<float>(t);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace mma
