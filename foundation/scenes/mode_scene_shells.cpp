// The scenes of the modes and the customisation, each a titled screen with a way back
// until its own screens are built. The issue that builds a scene removes its name from here.
#include "foundation/on_exit.h"
#include "foundation/scenes/scene_kit.h"
#include "platform/store/prefs_store.h"

namespace mma::scenes {
namespace {

void BuildShell(World& world, const std::string& title) {
    AddSoundObjects(world, true);
    GameObject* canvas = MakeCanvas(world);
    MakeLabel(world, canvas->transform(), "Title", title, {0.2f, 0.45f, 0.6f, 0.1f}, 48);
    AddBackButton(world, canvas->transform());
}

// The remembered menu can be the scene itself ("Career" from the first start on), so these two
// go home to the main menu.
void BuildHomeShell(World& world, const std::string& title) {
    AddSoundObjects(world, true);
    GameObject* canvas = MakeCanvas(world);
    MakeLabel(world, canvas->transform(), "Title", title, {0.2f, 0.45f, 0.6f, 0.1f}, 48);
    LoadLevel* home = MakeLoader(world, canvas->transform(), "HomeLoader");
    Button* b = MakeButton(world, canvas->transform(), "HomeBtn", "MAIN MENU", {0.02f, 0.88f, 0.16f, 0.1f},
                           home->gameObject(), "LoadLevelFunc", std::string("MainMenu"));
    b->gameObject()->AddComponent<OnExit>();
}

const bool kRegistered = [] {
    RegisterSceneBuilder("Career", [](World& w) { BuildHomeShell(w, "Career"); });
    // The tutorial marks itself visited when it starts, so later starts go to the main menu.
    RegisterSceneBuilder("Tutorial", [](World& w) {
        w.Get<PrefsStore>().SetInt("TutorialVisited", 1);
        BuildHomeShell(w, "Tutorial");
    });
    for (const char* name :
         {"Customization", "CareerShow", "CharacterScene", "Multiplayer", "MultiPlayerSelection",
          "Ch_Fighter_Selection", "Ch_Tree", "Ch_Selection", "Ch_Show_Fighter", "Tournament_Fighter",
          "Tournament_Tree", "TournamentSelection", "TournamentShow"}) {
        std::string title = name;
        RegisterSceneBuilder(name, [title](World& w) { BuildShell(w, title); });
    }
    return true;
}();

}  // namespace
}  // namespace mma::scenes
