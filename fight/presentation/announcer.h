// The ring announcer: greets the crowd a second after the fight scene starts and calls out the
// result. Every call is a one-shot over whatever its source is playing.
#pragma once

#include "platform/core/component.h"
#include "platform/media/audio_clip.h"
#include "platform/sequence/sequence.h"

namespace mma {

class AudioSource;

class Announcer : public Component {
public:
    Ref<AudioClip> WelcomeSound_Clip, WelcomeSound1_Clip, TKO_Sound_Clip, KO_Sound_Clip, Winner_By_Decission,
        Winner_By_Submission;

    void WelcomeSound();
    void WelcomeSound1();
    void TKOSound();
    void KO_Sound();
    void Winner_By_DecissionF();
    void Winner_By_SubmissionF();

protected:
    void Start() override;

private:
    Sequence Greeting();
    void PlayOnce(AudioClip* clip);
};

// A one-shot cry that a fighter's clip calls.
class TriggerSounds : public Component {
public:
    Ref<AudioClip> AhSound;
    Ref<AudioSource> AudioSourceThis;

    void PlayAhSound2();

protected:
    void Start() override;
};

}  // namespace mma
