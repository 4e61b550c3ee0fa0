// A sound source on an object.
//
// Sounds run on real time, as a device's audio does: slow motion and time scale 0 neither stretch
// nor hold them (pitch is kept as a value but does not change lengths). isPlaying is true while the
// clip started by Play has not reached its length (always, when looping) or a one-shot is still
// sounding; muting keeps it playing, silently. Changing `clip` stops what Play started. Disabling
// the source or deactivating its object stops it; with playOnAwake it starts its clip when enabled.
#pragma once

#include "platform/core/component.h"
#include "platform/media/audio_clip.h"

namespace mma {

class AudioSource : public Component {
public:
    Ref<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;

    // Restarts `clip` from its beginning; a source that is not active and enabled logs and plays
    // nothing, as does a source without a clip.
    void Play();
    // Plays `sound` once over whatever is playing; `clip` is left as it is.
    void PlayOneShot(AudioClip* sound, float volumeScale = 1);
    void Stop();
    void Pause();
    void UnPause();

    bool isPlaying() const;
    // Seconds into the clip started by Play (0 when none plays).
    float time() const;
    // What the listener hears of this source now: volume x master, 0 when muted.
    float effectiveVolume() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    double Now() const;
    bool MainPlaying() const;

    Ref<AudioClip> playing_;  // the clip Play started
    double startedAt_ = 0;
    bool paused_ = false;
    double pausedPosition_ = 0;
    double oneShotsUntil_ = 0;
};

}  // namespace mma
