#pragma once

#include "platform/core/component.h"
#include "platform/media/audio_clip.h"

namespace mma {

class ButtonSound : public Component {
public:
    Ref<AudioClip> BtnSound;
    void PressedBtnSound();
};

// Plays the press animation "ButtonPressingAnim" of its object's animator.
class PressButton : public Component {
public:
    void PressBtn();
};

}  // namespace mma
