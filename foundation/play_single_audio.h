// Small components that the scenes put on buttons and panels: one-shot sounds and press
// animations, and switches that show or hide objects.
#pragma once

#include <vector>

#include "platform/core/game_object.h"
#include "platform/media/audio_clip.h"

namespace mma {

// Plays a screen's confirmation or refusal sound; screens keep one object of each.
class PlaySingleAudio : public Component {
public:
    Ref<AudioClip> SoundFile;
    void SucessSound();
};

}  // namespace mma
