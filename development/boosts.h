// The one-fight boosts: the stock ("Boosts") shown as a number, booking one boost onto the fighter
// of the next fight ("Player1"'s record tag "Boosts", at most 10), and the screen's attribute texts
// redrawn with the booked and permanent boosts.
#pragma once

#include "foundation/fighter_stats.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace mma {

class Boosts : public Component {
public:
    static constexpr int kMaxBooked = 10;

    int CurrentBoost = 0;
    Ref<Text> Health_Text;
    Ref<Text> Power_Text;
    Ref<Text> Stamina_Text;
    Ref<Text> Speed_Text;
    Ref<Text> Defence_Text;
    Ref<Text> TotalStrength_Text;
    Ref<GameObject> SelectionScript;
    Ref<FighterStats> Script_Prefab_Player1;
    Ref<GameObject> UnlockBorder_GO;
    Ref<GameObject> Boost_Flash_Light_GO;
    Ref<GameObject> UI_SequenceGO;
    Ref<GameObject> InfoBorder;
    int Load_All_Boosts = 0;
    int ExtraBoosts = 0;

    void Start() override;
    // Adds to the stock (0 only redraws), shows the total and stores it.
    void CalcBoost(int addBoost);
    // The boost button: books one boost, or refuses with the component's sound.
    void Add_Boost_Points();
    void CalcAndShow_Boosts();

private:
    std::string BookedAddress() const;
    void PlayRefusal();
};

}  // namespace mma
