// Applies the sound setting to the master volume when its scene is made.
#pragma once

#include "platform/core/component.h"

namespace mma {

class Sound_ON_OFF : public Component {
public:
    void Awake() override;
    // 0: sound on (master volume 1); 1: sound off (0).
    void CalcSound(int SoundInt);
};

}  // namespace mma
