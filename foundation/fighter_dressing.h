// Dressing a fighter's body model from its FighterStats: skin, normal and specular maps and the
// tattoo on the body material, the body blend shapes, gloves, the chosen hair and beard in the hair
// colour, and the shorts. Every screen that shows a fighter dresses it its own way; the family is
// one routine with a row of differences per member (the table in fighter_dressing.cpp).
//
// Materials are changed on the renderers' own instances, so dressing one model never changes another.
// A texture name that names no texture clears the property it was meant for. Destroyed children
// (shorts, the fight's unused head children) go at the end of the frame.
#pragma once

namespace mma {

class World;
class GameObject;
class FighterStats;
class SkinnedMeshRenderer;

// The members of the dressing family, by the component that holds each.
enum class DressingMember {
    Show_PrefabFighterVisual,  // the reference: a fighter view bound in a scene
    SelectionScene,
    ShowMultiplayerFighter,
    Show_Club_Fighters,
    ChallengeSelection,
    Career,  // logs the four body values first
    Abillity_Script,
    Load_Career_Fighters,
    Moves_Custom,
    Create_CustomizeCharacter,
    Store_Fighter,
    GroundMoves,
    CareerSelection,
    Show_Your_Fighter,  // the skin by the save name
    SpawnScript,        // the fight: one pass over the head that removes what is not worn
};

// `PlayerMesh` the body's skinned renderer (the model's "Mesh"), `PlayerGO` the model's root. Either
// may be null: the steps that need it are skipped. Sets the colour fields of `Playerer_Script`.
void ChangeTextures(World& world, SkinnedMeshRenderer* PlayerMesh, FighterStats& Playerer_Script, GameObject* PlayerGO,
                    DressingMember member);

}  // namespace mma
