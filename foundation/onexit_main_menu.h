// The main menu's back key: it first closes whichever of its two panels is open, and only with
// no panel open clicks the button on this object.
#pragma once

#include <vector>

#include "platform/core/game_object.h"

namespace mma {

class onexitMainMenu : public Component {
public:
    std::vector<Ref<GameObject>> otherGO;
    std::vector<Ref<GameObject>> otherBtnGO;

    void Update() override;
};

}  // namespace mma
