// The record of a cosmetic item template ("SkinsPrefab", "NormalMapPrefab", "TattoosPrefab",
// "HairsPrefab", "BeardsPrefab", "GlovesPrefab", "ShortsPrefab"). No behaviour: the stores, the
// creator screens and the record writers read it.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace mma {

class SkinScript : public Component {
public:
    int Gold_PriceInt = 0;     // 0 = not sold for Gold
    int Silver_PriceInt = 0;   // used when the Gold price is 0
    bool AvaibleByStart = false;
    bool NotInStore = false;
    bool MuayThai = false;     // gloves the random multiplayer looks never pick
    // The texture name, the name of the object on the head, and the tag in the ownership list.
    std::string NameString;
    float Afrof = 0;           // face blends that come with a skin
    float Chinesef = 0;
    bool SpecialPrice = false;
};

}  // namespace mma
