/*
 * Plays short voice and cry clips through the AudioSource on the same object. Announcer's named
 * calls all go through PlayOnce, which looks the source up at each call, while TriggerSounds keeps
 * the source it found in Start. The calls are registered by name at the end, so bindings can reach
 * them as text.
 */
#include "fight/presentation/announcer.h"

#include "platform/core/game_object.h"
#include "platform/media/audio_source.h"
#include "platform/reflect/reflect.h"

namespace mma {

void Announcer::Start() { StartCoroutine(Greeting()); }

Sequence Announcer::Greeting() {
    co_await Wait(1.0f);
    WelcomeSound();
}

// A missing clip or a missing source makes the call silent, so the named calls can pass a clip
// field that was left unassigned.
void Announcer::PlayOnce(AudioClip* clip) {
    if (!clip) return;
    if (AudioSource* source = GetComponent<AudioSource>()) source->PlayOneShot(clip);
}

void Announcer::WelcomeSound() { PlayOnce(WelcomeSound_Clip.get()); }
void Announcer::WelcomeSound1() { PlayOnce(WelcomeSound1_Clip.get()); }
void Announcer::TKOSound() { PlayOnce(TKO_Sound_Clip.get()); }
void Announcer::KO_Sound() { PlayOnce(KO_Sound_Clip.get()); }
void Announcer::Winner_By_DecissionF() { PlayOnce(Winner_By_Decission.get()); }
void Announcer::Winner_By_SubmissionF() { PlayOnce(Winner_By_Submission.get()); }

void TriggerSounds::Start() { AudioSourceThis = GetComponent<AudioSource>(); }

void TriggerSounds::PlayAhSound2() {
    if (AudioSource* source = AudioSourceThis.get(); source && AhSound) source->PlayOneShot(AhSound.get());
}

MMA_COMPONENT(Announcer, "Announcer")
    .Method("WelcomeSound", &Announcer::WelcomeSound)
    .Method("WelcomeSound1", &Announcer::WelcomeSound1)
    .Method("TKOSound", &Announcer::TKOSound)
    .Method("KO_Sound", &Announcer::KO_Sound)
    .Method("Winner_By_DecissionF", &Announcer::Winner_By_DecissionF)
    .Method("Winner_By_SubmissionF", &Announcer::Winner_By_SubmissionF);

MMA_COMPONENT(TriggerSounds, "TriggerSounds").Method("PlayAhSound2", &TriggerSounds::PlayAhSound2);

}  // namespace mma
