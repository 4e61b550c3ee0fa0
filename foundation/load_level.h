// The scene loader every button, screen and the fight go through: it sets the time scale back to
// 1, remembers the menu that back buttons return to ("MenuScene"), shows a blocker or the loading
// screen and loads the next scene asynchronously. It also owns the routes that depend on saved
// progress: into a challenge or tournament ladder, and out of a fight by game mode.
#pragma once

#include <string>

#include "foundation/games_service_sign_in.h"
#include "foundation/preview_screen.h"
#include "platform/core/game_object.h"
#include "platform/media/audio_clip.h"
#include "platform/sequence/sequence.h"

namespace mma {

class LoadLevel : public Component {
public:
    bool Connected_Bool2 = false;
    bool BackBtn = false;
    bool DelayBool = false;
    Ref<GameObject> UIBlockerGO;
    Ref<GameObject> LoadingScreen;
    bool SelectionSceneBool = false;
    std::string currentLevelName;
    bool OfflineBool = false;
    bool DoNotCalcLooseBool = false;
    Ref<PreviewScreen> Career_Load_Script;
    Ref<PreviewScreen> SelectionScript;
    Ref<AudioClip> BoostSound;
    Ref<GameObject> FlashLightsGO;
    Ref<GamesServiceSignIn> MainGuiS;
    int YourStageInt = 0;

    void LoadLevelFunc(const std::string& LevelName);
    void LoadLevelFunc_Multiplayer(const std::string& LevelName);
    void LoadLevel_Challenge(const std::string& GameModeCheck);
    void LoadLevel_Tournament(const std::string& GameModeCheck);
    void Exit_InGame();
    void SaveGameMode(const std::string& GameModeS);
    void LoadLevel2(const std::string& LevelName);
    void Play2Anims();
    Sequence StartLoading(std::string LevelName);

private:
    // The ready animations on a selection screen, then the blocker or the loading screen.
    void ShowLoadingState();
    // The scene a ladder mode leads to now; "MainMenu" for a mode that has no ladder.
    std::string LadderScene(const std::string& mode, bool tournamentFighterWhenNoLadder);
    void BeginLoad(const std::string& LevelName) { StartCoroutine(StartLoading(LevelName), "StartLoading"); }
};

}  // namespace mma
