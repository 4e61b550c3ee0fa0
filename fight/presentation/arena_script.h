// Keeps one of the fight scene's three halls, chosen by the game mode and its stage, colours it,
// hands its cameras and crowds to the introduction and the ending, and removes the rest.
#pragma once

#include <string>
#include <vector>

#include "fight/ending/ending.h"
#include "fight/rounds/skip_script.h"
#include "fight/rounds/start_script.h"
#include "platform/core/component.h"
#include "platform/media/audio_clip.h"
#include "platform/media/material.h"

namespace mma {

class Random;

enum class ArenaKit { None, Smal, Medium, Big };
enum class ArenaColour { None, Blue, Red, Green, Yellow, RedBoards };

struct ArenaPick {
    ArenaKit kit = ArenaKit::None;
    ArenaColour colour = ArenaColour::None;
    bool mediumClipAgain = false;  // the late medium halls restart their own ambient clip
    bool operator==(const ArenaPick&) const = default;
};

class Arena_Script : public Component {
public:
    Ref<GameObject> SmalArenaGO, MediumArenaGO, BigArenaGO, GYM_GO, FogGO, Fog2GO, Fog3GO, BigCelebrationGO;
    Ref<GameObject> Crowd3D_SmalArena, Crowd2D_SmalArena, Crowd3D_MediumArena, Crowd2D_MediumArena,
        Crowd3D_BigArena, Crowd2D_BigArena;
    std::vector<Ref<GameObject>> Crowd3DBigArena, Crowd2DBigArena;
    Ref<Material> CrowdDark3D, CrowdDark2D;
    Ref<Material> FlootMaterial, Medium_Arena_Material, Big_Arena_Blue, LaserLightMaterial, RedCommercial,
        BlueCommercial, YellowCommercial;
    Ref<GameObject> CommercialUPGO, CommercialDownGO;
    Ref<GameObject> AmbientSoundGO;
    Ref<AudioClip> Smal_Arena_Sound_Clip, Medium_Arena_Sound_Clip, Big_Arena_Sound_Clip;
    Ref<GameObject> SmalArena_CamGO, MediumArena_CamGO, Big_Arena_CamGO, Gym_CamGO;
    Ref<GameObject> Cam_End_Big, Cam_End_Gym, Very_Last_Cam_Medium_ArenaGO, Last_Cam_Big_Arena;
    Ref<StartScript> start_script;
    Ref<SkipScript> skip_Script;
    Ref<Ending> ending_Script;
    Ref<GameObject> SkipBtnGO;
    bool Zombie = false;

    // The hall for each mode; draws come from `random` where the table leaves it to chance.
    static ArenaPick CareerPick(int n, Random& random);
    static ArenaPick QuickFightPick(int r);
    static ArenaPick MultiplayerPick(int event);
    static ArenaPick ChallengePick(int stage, bool zombie);
    static ArenaPick TournamentPick(int stage, Random& random);

    void SmalArena();
    void MediumArena();
    void BigArena();
    void ArenaCams(const std::string& kit);
    void MediumColour(ArenaColour colour);
    void BigColour(ArenaColour colour);
    void Apply(const ArenaPick& pick);

protected:
    void Awake() override;

private:
    ArenaPick PickForMode();
    void Remove(Ref<GameObject>& go);
    void RemoveBigExtras();
    void StartAmbient(AudioClip* clip);
    void SetTexture(Material* material, const char* path);
};

}  // namespace mma
