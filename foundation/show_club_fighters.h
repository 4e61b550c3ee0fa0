// The club: the player's offered fighters one at a time, with their permanent and booked boosts
// on the attributes. The fighter shown becomes the career fighter and the next fight's fighter,
// and permanent boosts are spent on it here.
#pragma once

#include <vector>

#include "foundation/fighter_stats.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace mma {

class Show_Club_Fighters : public Component {
public:
    Ref<GameObject> Player1GO;
    std::vector<Ref<GameObject>> AllAvaibleFighters;
    Ref<FighterStats> Script_Prefab_Player1;
    int Player1Counter = 0;
    Ref<GameObject> PreviousPlayer1GO;
    Ref<Text> Player1Name, Player1SurName;
    Ref<Text> Player1Power, Player1Health, Player1Speed, Player1Stamina, Player1Defence, Player1TotalStrength;
    Ref<Text> Player1Country, Player1Style;
    Ref<Image> Player1WeightClassImage, Player1FlagImage;
    Ref<GameObject> GlobalGoldGO;
    Ref<GameObject> BeepSoundGO, BoostSequenceGO, BannerGO;
    int Load_All_Boosts = 0;

    void Start() override;
    void CreatePlayer1(GameObject* List_Player, GameObject* Player_GO);
    void PermanentBoost();
    void RecalcStats();
    void SwipeLeft();
    void SwipeRight();

    // s + s x P / 100 + s x B / 100, as the club shows an attribute.
    static int Boosted(float s, float permanent, float booked);

private:
    void ShowStats(const FighterStats& f, int permanent, int booked);
    void Refuse();
};

}  // namespace mma
