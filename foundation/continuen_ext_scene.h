// The intermediate scene's forwarder: frees unused assets, then goes on to the multiplayer
// selection or the fight.
#pragma once

#include <string>

#include "platform/sequence/sequence.h"

namespace mma {

class ContinuenExtScene : public Component {
public:
    std::string NextSceneString;

    void Start() override;

private:
    Sequence DelayLoading();
    Sequence StartLoading();
};

}  // namespace mma
