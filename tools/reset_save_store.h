// Developer aid: wipes the saved game when it starts (every save file and every PrefsStore key;
// the PlainPrefs keys stay), so that the next start of the game is a first start again. Never
// placed in a scene the game loads.
#pragma once

#include "platform/core/component.h"

namespace mma {

class ResetSaveStore : public Component {
public:
    void Start() override;
};

}  // namespace mma
