// A frame-rate label: the frames per second of the last half second, in red below 10, yellow
// below 30 and green above. It measures real time, so slow motion and pauses read as the game
// speed they give (time scale 0.5 at 60 real frames a second reads 30).
#pragma once

#include "platform/core/game_object.h"
#include "platform/sequence/sequence.h"
#include "platform/ui/text.h"

namespace mma {

class HUDFPS : public Component {
public:
    float updateInterval = 0.5f;
    float accum = 0;
    int frames = 0;
    float timeleft = 0;
    Ref<Text> TextCopmponent;
    bool TestB = false;  // the text may change: set once a second

    void Start() override;
    void Update() override;

private:
    Sequence EverySecond();
};

}  // namespace mma
