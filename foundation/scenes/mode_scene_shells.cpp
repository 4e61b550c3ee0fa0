// The scenes of the modes, the customisation and the fight, each a titled screen with a way back
// until its own screens are built. The issue that builds a scene removes its name from here.
#include "foundation/ingame_exit.h"
#include "foundation/scenes/scene_kit.h"

namespace mma::scenes {
namespace {

void BuildShell(World& world, const std::string& title) {
    AddSoundObjects(world, true);
    GameObject* canvas = MakeCanvas(world);
    MakeLabel(world, canvas->transform(), "Title", title, {0.2f, 0.45f, 0.6f, 0.1f}, 48);
    AddBackButton(world, canvas->transform());
}

// The fight's shell leaves as the fight does, by game mode.
void BuildFightShell(World& world) {
    AddSoundObjects(world, false);
    GameObject* canvas = MakeCanvas(world);
    MakeLabel(world, canvas->transform(), "Title", "FIGHT", {0.2f, 0.45f, 0.6f, 0.1f}, 48);
    LoadLevel* exit = MakeLoader(world, canvas->transform(), "ExitLoader");
    Button* b = MakeButton(world, canvas->transform(), "ExitBtn", "EXIT", {0.02f, 0.88f, 0.12f, 0.1f},
                           exit->gameObject(), "Exit_InGame");
    b->gameObject()->AddComponent<IngameExit>();
}

const bool kRegistered = [] {
    for (const char* name :
         {"Tutorial", "Customization", "Career", "CareerShow", "CharacterScene", "Multiplayer", "MultiPlayerSelection",
          "Ch_Fighter_Selection", "Ch_Tree", "Ch_Selection", "Ch_Show_Fighter", "Tournament_Fighter",
          "Tournament_Tree", "TournamentSelection", "TournamentShow"}) {
        std::string title = name;
        RegisterSceneBuilder(name, [title](World& w) { BuildShell(w, title); });
    }
    RegisterSceneBuilder("Zorvat_GameScene", BuildFightShell);
    return true;
}();

}  // namespace
}  // namespace mma::scenes
