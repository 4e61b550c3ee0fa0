// A sound asset: headless, only its length matters (index entry {"name": "Punch", "kind": "audio",
// "length": 0.42}; a missing or bad length is 0).
#pragma once

#include "platform/core/resources.h"

namespace mma {

class AudioClip : public Asset {
public:
    float length = 0;  // seconds
};

}  // namespace mma
