// The pre-fight screen's count: six confirmation beeps 0.8 s apart, the border shown with the
// fifth; the screen itself decides when to go on to the fight.
#pragma once

#include "platform/core/component.h"
#include "platform/sequence/sequence.h"

namespace mma {

class startsequence : public Component {
public:
    Ref<GameObject> ShowUIBorderGO;

    void X_StartLoadLevel();

protected:
    void Start() override;

private:
    Sequence Count();
    void Beep();
};

}  // namespace mma
