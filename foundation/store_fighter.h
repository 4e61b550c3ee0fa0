// The fighter store: the stock fighters for sale that the player does not own, one at a time,
// sold for Gold. A fighter bought starts at a tenth of its template's strength.
#pragma once

#include <string>
#include <vector>

#include "foundation/fighter_stats.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace mma {

class Store_Fighter : public Component {
public:
    Ref<GameObject> Player1GO;
    std::vector<Ref<GameObject>> AllFighters;
    std::vector<Ref<GameObject>> AllAvaibleFighters;
    Ref<FighterStats> Script_Prefab_Player1;
    int Player1Counter = 0;
    Ref<GameObject> PreviousPlayer1GO;
    Ref<Image> Player1WeightClassImage;
    Ref<Text> PlayerName_Text, Country_Text, FightingStyle_Text, StartPrice_Text;
    Ref<Text> TotalStartStrength, TotalEndStrength;
    Ref<GameObject> GlobalGold_GO;
    Ref<GameObject> BeepSound;

    void Start() override;
    void CreatePlayer1(const std::string& Player_To_Load, GameObject* Player_GO);
    void BuyFighter();
    void SwipeLeft();
    void SwipeRight();

    // The record of a fighter taken from its template, as a purchase stores it.
    static bool Save_Custom_SaveFile(World& world, const GameObject* fighterTemplate, const std::string& fileName,
                                     bool FinalValues);
    // The preview model's scale on a screen of this shape: 30, less on screens narrower than 16:9.
    static float ModelScale(int screenWidth, int screenHeight);

private:
    void ShowEntry();
    void Refuse();
};

}  // namespace mma
