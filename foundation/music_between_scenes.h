// Keeps the menu music playing across the scenes that want it, and ends it in those that do not.
// The music object is found by its name, "LoopSound(Clone)".
#pragma once

#include "platform/core/game_object.h"

namespace mma {

class MusicBetweenScenes : public Component {
public:
    bool MusicLoopSceneBool = false;
    Ref<GameObject> InstantiateGO;

    void Awake() override;
};

}  // namespace mma
