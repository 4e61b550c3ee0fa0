// The skip button of the fight's introduction: straight to the walk-in, corner shots off.
#pragma once

#include "platform/core/component.h"

namespace mma {

class SkipScript : public Component {
public:
    Ref<GameObject> StartCam, CornerRedStartCam, CornerBlueStartCam, CornerRedCam, CornerBlueCam;
    Ref<GameObject> BtnGO, LogoTransitionGO;

    void SkipIntro();
};

}  // namespace mma
