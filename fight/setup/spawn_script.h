// The fight's set-up on the logic object: which fighters fight, their bodies, attributes and
// combat tables. It runs before every other component of the scene.
#pragma once

#include <string>
#include <vector>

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

class SpawnScript : public Component {
public:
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
    int Agressiv = 0;
    Ref<FighterStats> Script_Prefab_Player1, Script_Prefab_Player2;
    float OverallMultiplicator = 1;
    std::string CheckGameMode;
    bool ChallangeBool = false, TournamentBool = false;
    float HealthP2 = 0, PowerP2 = 0, DefenceP2 = 0, SpeedP2 = 0, StaminaP2 = 0;
    int Load_All_Boosts = 0;
};

}  // namespace mma
