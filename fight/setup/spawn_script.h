// The fight's set-up on the logic object: which fighters fight, their bodies, attributes and
// combat tables. It runs before every other component of the scene (the tap mini-game reads both
// fighters' StartLife when it wakes, the opponent logic copies Blockchance when it starts), once, in
// its Awake, and consumes what it uses once per fight scene: the multiplayer entry fee, the booked
// one-fight boosts and a pending "SuperiorBoost".
//
// Script_Prefab_Player1 and Script_Prefab_Player2 stay readable for the whole fight: a stock
// template's instance is removed after its build, so the set-up keeps a copy of its FighterStats on
// an inactive child of its own object. The copy is data only; nothing runs on it.
#pragma once

#include <string>
#include <vector>

#include "fight/setup/combat_values.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"

namespace mma {

class Text;
class Image;
class FighterStats;
class StartScript;
class Tackle;
class HealthScript;
class InputScript;
class AICombat;
class Sounds;
class CornerMiniGame;

class SpawnScript : public Component {
public:
    Ref<Sounds> soundScript;
    std::vector<int> EntyFee_Int;
    std::vector<Ref<Text>> Player1Text, Player2Text;
    Ref<GameObject> Player1, Player2;
    Ref<GameObject> Player1_Dummy_Rig, Player2_Dummy_Rig, Player1_Dummy_Mesh, Player2_Dummy_Mesh;
    // The player's limb, collider and effect objects.
    Ref<GameObject> LowerLegLegPlayer1_Left, LowerLegPassivPlayer1_Left, LowerLegLegPlayer1_Right,
        LowerLegPassivPlayer1_Right, LeftArmPlayer1, RightArmPlayer1, HeadPlayer1, BodyColliderPlayer1,
        WaterDropsPlayer1, BloodDropsPlayer1;
    Ref<GameObject> GlasGO;
    // The opponent's.
    Ref<GameObject> LowerLegLeg_Player2_Left, LowerLegPassiv_Player2_Left, LowerLegLeg_Player2_Right,
        LowerLegPassiv_Player2_Right, LeftArm_Player2, RightArm_Player2, Head_Player2, BodyCollider_Player2,
        WaterDrops_Player2, BloodDrops_Player2;
    Ref<Image> Winboard_FlagPlayer1, Winboard_FlagPlayer2;
    float TotalStrengthP1 = 0, TotalStrengthP2 = 0;
    bool TutorialBool = false;
    Ref<GameObject> Player1_Prefab_GO;
    Ref<StartScript> startscript;
    Ref<Tackle> Player2TackleScript, Player1TackleScript;
    Ref<HealthScript> playe1healthscript, playe2healthscript;
    Ref<Animator> player1Animator, player2Animator;
    Ref<InputScript> player1Inputscript, player2Inputscript;
    Ref<AICombat> player2AIcombat;
    bool MultiplayerBool = false;
    Ref<CornerMiniGame> AI_CornerMinigame;
    int Agressiv = 0;
    Ref<FighterStats> Script_Prefab_Player1, Script_Prefab_Player2;
    float OverallMultiplicator = 1;
    std::string CheckGameMode;
    bool ChallangeBool = false, TournamentBool = false;
    float HealthP2 = 0, PowerP2 = 0, DefenceP2 = 0, SpeedP2 = 0, StaminaP2 = 0;
    int Load_All_Boosts = 0;

    // The builds of the set-up; the set-up calls them in its own order.
    void Create_Your_Player(GameObject* fighter);
    void CreatePlayer1(const std::string& name);
    void CreatePlayer2(const std::string& name);
    void MultiPlayerStrenght(int n);

protected:
    void Awake() override;

private:
    void FetchComponents();
    bool MultiplayerMode();
    void ChargeEntryFee();
    void BuildPlayer(FighterStats& fighter, bool ownFighter);
    GameObject* InstantiateFighter(const std::string& name, const GameObject* at, const char* fallback);
    void BuildBody(GameObject* fighterObject, FighterStats& fighter, bool player);
    void WeightClassEffects();
    void SetPairValues();
    void MultiplayerStep();
    Ref<FighterStats> KeepCopy(FighterStats& stats, const char* holderName);
    void ShowNames(const std::vector<Ref<Text>>& texts, const std::string& surname);
    void ShowFlag(const Ref<Image>& image, const std::string& country);

    PlayerBoosts boosts_;
    float opponentTemplateSpeed_ = 0;  // the opponent's Speed before the mode scaling
    bool built_ = false;
};

}  // namespace mma
