// Looks that differ from what a fresh model starts with, from the stock content.
#pragma once

#include "foundation/fighter_stats.h"

namespace mma::test {

inline void SetDistinctLooks(FighterStats& f) {
    f.Skin_Name = "Skin7";
    f.NormalMap_Name = "Body normal 3";
    f.SpecularMap_Name = "Spec Matte";
    f.Tattoo_Name = "Koi Sleeve";
    f.Gloves_Name = "Red Gloves";
    f.Shorts_Name = "Red Shorts";
    f.Hair_Name = "Mohawk";
    f.Beard_Name = "Beard Wood";
    f.haircolor = FighterStats::HairColor::Orange;
    f.Fat = 40;
    f.Muscle = 60;
    f.Afrof = 0.25f;
    f.Chinesef = 0.75f;
}

}  // namespace mma::test
