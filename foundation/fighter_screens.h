// What the owned-fighter list hands to the fighter-choice screens of the modes. Those screens live
// in their own folder and derive from these, so the list and the unlock can fill and read them.
#pragma once

#include <vector>

#include "foundation/fighter_stats.h"
#include "foundation/preview_screen.h"

namespace mma {

// A fight or career selection screen: it starts disabled and begins its work once its list of
// owned lightweights is filled and it is enabled.
class FighterSelectionScreen : public PreviewScreen {
public:
    std::vector<Ref<GameObject>> Light_Weight_list;
    Ref<FighterStats> Script_Prefab_Player1;  // the player's fighter shown
};

// The ladder's fighter selection: it takes every offered fighter and is started once they are in.
class ChallengeFighterScreen : public Component {
public:
    std::vector<Ref<GameObject>> YourFighters;
    virtual void StartChallange() = 0;
};

}  // namespace mma
