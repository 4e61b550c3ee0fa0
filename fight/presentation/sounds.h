// The ring sounds of the match flow, on an object with an audio source. Each one replaces what the
// source was playing (the round-end bell cuts the tapping off).
#pragma once

#include "platform/core/component.h"
#include "platform/media/audio_clip.h"

namespace mma {

class AudioSource;

class Sounds : public Component {
public:
    Ref<AudioClip> StartingSound, StartingSoundMuayThai, BoxingBellSound, RoundEndsTapping, NewRoundSound,
        MuayThaiBetweenTheRounds, BoxLogoSound, WinSound, CriticalHitSound, CompleteCriticalSound;
    bool MuayThaiStartBool = false;  // a middleweight player fights to the Muay Thai sounds

    void StartingSoundFunc();
    void BoxingBell2();
    void RoundEndsTappingFunc();
    void MusicBetweenRounds2();
    void BoxLogoSoundPlay();
    void WinSoundFunc();
    void PlayCriticalSound();
    void CompleteCiritcalSoundFunc();

private:
    void PlayClip(AudioClip* clip);
};

}  // namespace mma
