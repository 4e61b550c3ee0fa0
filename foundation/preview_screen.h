// A pre-fight screen that shows the two fighters as preview models. The scene loader's ready
// animations set the bool "Ready" on their animators; the screens themselves belong to the modes.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace mma {

class PreviewScreen : public Component {
public:
    Ref<GameObject> PreviousPlayer1GO;
    Ref<GameObject> PreviousPlayer2GO;
};

}  // namespace mma
