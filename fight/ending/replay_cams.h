// A replay camera: looks at one fighter's head plus an offset and, while told, creeps forward.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace mma {

class ReplayCams : public Component {
public:
    Ref<GameObject> Player1Head, Player2Head;
    bool Player1WinsBool = false;  // aims at Player1Head when set, else at Player2Head
    Vector3 OffsetPlayer;
    bool ReplayCamBool = false;
    float SpeedOfCam = 1;
    Vector3 velocity;
    Ref<GameObject> Player1, Player2;  // written with the heads; not used by the camera

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace mma
