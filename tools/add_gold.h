// Developer aid: 50 Silver and 50 Gold on every start of its scene, 150 Gold from a button, and an
// audit of the normal maps that no fighter template uses (left in `unused` for inspection).
// Never placed in a scene the game loads.
#pragma once

#include <string>
#include <vector>

#include "platform/core/game_object.h"

namespace mma {

class AddGold : public Component {
public:
    std::vector<std::string> TextureName;   // every texture under "Normalmap", in their order
    std::vector<std::string> usedTextures;  // each fighter template's normal map, roster order
    std::vector<std::string> unused;        // normal maps no template names, in texture order
    std::vector<Ref<GameObject>> AllFighters;

    void Start() override;
    void AddGoldFunc();
};

}  // namespace mma
