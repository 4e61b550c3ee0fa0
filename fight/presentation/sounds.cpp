/*
 * Plays the match flow's clips through the one audio source on the same object. Each public method
 * picks a clip and hands it to PlayClip, and two of them choose by MuayThaiStartBool.
 */
#include "fight/presentation/sounds.h"

#include "platform/core/game_object.h"
#include "platform/media/audio_source.h"
#include "platform/reflect/reflect.h"

namespace mma {

// An empty clip or a missing source returns before anything is touched, so a sound already playing
// carries on.
void Sounds::PlayClip(AudioClip* clip) {
    if (!clip) return;
    AudioSource* source = GetComponent<AudioSource>();
    if (!source) return;
    source->clip = clip;
    source->Play();
}

// The choice has no fallback: with the flag set and no Muay Thai clip assigned, nothing plays,
// even if the ordinary clip is there.
void Sounds::StartingSoundFunc() { PlayClip(MuayThaiStartBool ? StartingSoundMuayThai.get() : StartingSound.get()); }
void Sounds::BoxingBell2() { PlayClip(BoxingBellSound.get()); }
void Sounds::RoundEndsTappingFunc() { PlayClip(RoundEndsTapping.get()); }
void Sounds::MusicBetweenRounds2() {
    PlayClip(MuayThaiStartBool ? MuayThaiBetweenTheRounds.get() : NewRoundSound.get());
}
void Sounds::BoxLogoSoundPlay() { PlayClip(BoxLogoSound.get()); }
void Sounds::WinSoundFunc() { PlayClip(WinSound.get()); }
void Sounds::PlayCriticalSound() { PlayClip(CriticalHitSound.get()); }
void Sounds::CompleteCiritcalSoundFunc() { PlayClip(CompleteCriticalSound.get()); }

MMA_COMPONENT(Sounds, "Sounds")
    .Method("StartingSoundFunc", &Sounds::StartingSoundFunc)
    .Method("BoxingBell2", &Sounds::BoxingBell2)
    .Method("RoundEndsTappingFunc", &Sounds::RoundEndsTappingFunc)
    .Method("MusicBetweenRounds2", &Sounds::MusicBetweenRounds2)
    .Method("BoxLogoSoundPlay", &Sounds::BoxLogoSoundPlay)
    .Method("WinSoundFunc", &Sounds::WinSoundFunc)
    .Method("PlayCriticalSound", &Sounds::PlayCriticalSound)
    .Method("CompleteCiritcalSoundFunc", &Sounds::CompleteCiritcalSoundFunc);

}  // namespace mma
