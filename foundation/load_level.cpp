/*
 * Turns a request for a scene into a visible, checked load. Most entry points set the time scale
 * to 1, settle on a scene name and call BeginLoad, whose coroutine StartLoading waits out any
 * delay, checks the name and loads the scene, while ShowLoadingState covers the screen. Ladder
 * entries and fights that end in a ladder mode get their name from LadderScene, which reads the
 * saved run. LoadLevel2 takes none of these steps.
 */
#include "foundation/load_level.h"

#include "foundation/game_mode_record.h"
#include "platform/anim/animator.h"
#include "platform/media/audio_source.h"
#include "platform/reflect/reflect.h"
#include "platform/store/plain_prefs.h"
#include "platform/store/prefs_store.h"
#include "platform/store/save_store.h"
#include "platform/store/store_group.h"

namespace mma {

MMA_COMPONENT(LoadLevel, "LoadLevel")
    .Method("LoadLevelFunc", &LoadLevel::LoadLevelFunc)
    .Method("LoadLevelFunc_Multiplayer", &LoadLevel::LoadLevelFunc_Multiplayer)
    .Method("LoadLevel_Challenge", &LoadLevel::LoadLevel_Challenge)
    .Method("LoadLevel_Tournament", &LoadLevel::LoadLevel_Tournament)
    .Method("Exit_InGame", &LoadLevel::Exit_InGame)
    .Method("SaveGameMode", &LoadLevel::SaveGameMode)
    .Method("LoadLevel2", &LoadLevel::LoadLevel2)
    .Method("Play2Anims", &LoadLevel::Play2Anims);

void LoadLevel::LoadLevelFunc(const std::string& LevelName) {
    // pauseGame may have left the scale at 0, so it is reset before leaving the scene.
    time().timeScale = 1;
    currentLevelName = world().activeScene().name();
    std::string target = LevelName;
    auto& plain = world().Get<PlainPrefs>();
    if (BackBtn) {
        // Only a menu is remembered; a damaged value must not replay the intro or open a fight.
        target = plain.GetString("MenuScene");
        if (target != "MainMenu" && target != "Career") {
            if (!target.empty()) Debug().LogWarning("The remembered menu '" + target + "' is no menu; going to MainMenu");
            target = "MainMenu";
        }
    } else if (currentLevelName == "MainMenu" || currentLevelName == "Career") {
        // Leaving Career by an ordinary button stores "Career", so a later back button returns
        // there. Leaving any other scene keeps the earlier value.
        plain.SetString("MenuScene", currentLevelName);
    }
    ShowLoadingState();
    BeginLoad(target);
}

// The name is taken by value because the coroutine outlives the call: a reference to the caller's
// string could dangle after the first wait.
Sequence LoadLevel::StartLoading(std::string LevelName) {
    // With both flags set the loading screen appears after 1 + 0.75 = 1.75 s, which leaves time
    // for the ready animations. Without DelayBool there is no wait, and ShowLoadingState shows the
    // screen instead.
    if (DelayBool) {
        co_await Wait(1.0f);
        if (SelectionSceneBool) co_await Wait(0.75f);
        if (LoadingScreen) LoadingScreen->SetActive(true);
    }
    // A name that is no scene (a back button before any menu was remembered, or a damaged
    // "MenuScene") would leave the player behind the loading screen for good.
    if (!world().HasScene(LevelName)) {
        if (!LevelName.empty()) Debug().LogWarning("No scene '" + LevelName + "' to load; going to MainMenu");
        LevelName = "MainMenu";
    }
    co_await WaitFor(world().LoadSceneAsync(LevelName));
}

// With DelayBool only the blocker goes up here, since StartLoading shows the loading screen after
// its wait.
void LoadLevel::ShowLoadingState() {
    if (SelectionSceneBool) Play2Anims();
    if (DelayBool) {
        if (UIBlockerGO) UIBlockerGO->SetActive(true);
    } else if (LoadingScreen) {
        LoadingScreen->SetActive(true);
    }
}

// Every reference is optional: a missing screen, model, animator or audio source is skipped and
// the rest still plays.
void LoadLevel::Play2Anims() {
    if (FlashLightsGO) FlashLightsGO->SetActive(true);
    for (const Ref<PreviewScreen>& screen : {SelectionScript, Career_Load_Script}) {
        if (!screen) continue;
        for (const Ref<GameObject>& model : {screen->PreviousPlayer1GO, screen->PreviousPlayer2GO})
            if (model)
                if (auto* animator = model->GetComponentInChildren<Animator>()) animator->SetBool("Ready", true);
    }
    if (auto* source = GetComponent<AudioSource>()) {
        source->clip = BoostSound;
        source->Play();
    }
}

// Loads only when connected and asked for exactly "Multiplayer". Any other call starts a sign-in
// if there is a component for it, and loads no scene.
void LoadLevel::LoadLevelFunc_Multiplayer(const std::string& LevelName) {
    if (Connected_Bool2 && LevelName == "Multiplayer") {
        LoadLevelFunc(LevelName);
        return;
    }
    if (MainGuiS) MainGuiS->TryLogin();
    Debug().Log("Connect with the internet");
}

// Checks go from mode to run to stage. Without a saved stage YourStageInt keeps its current value,
// 0 by default. With a limit of 8, stage 7 gives belowLimitScene, while stage 8 deletes the stage
// tag and gives "MainMenu"; the ladder tag stays.
std::string LoadLevel::LadderScene(const std::string& mode, bool tournamentFighterWhenNoLadder) {
    const LadderRoute* route = FindLadderRoute(mode);
    // No ladder for this mode: the player would be left behind the loading screen; go home.
    if (!route) {
        Debug().LogWarning("No route for the game mode '" + mode + "'; going to MainMenu");
        return "MainMenu";
    }
    auto& saves = world().Get<SaveStore>();
    if (!saves.Exists(route->ladderTag))
        return tournamentFighterWhenNoLadder ? "Tournament_Fighter" : route->noLadderScene;
    if (saves.Exists(route->stageTag)) YourStageInt = saves.LoadInt(route->stageTag);
    if (YourStageInt >= route->limit) {
        saves.Delete(route->stageTag);
        return "MainMenu";
    }
    return route->belowLimitScene;
}

void LoadLevel::LoadLevel_Challenge(const std::string& GameModeCheck) {
    time().timeScale = 1;
    BeginLoad(LadderScene(GameModeCheck, false));
    ShowLoadingState();
}

// The argument is ignored: the route is always that of "LW_Tournament", and with no run going on
// the scene is "Tournament_Fighter" instead of the route's noLadderScene.
void LoadLevel::LoadLevel_Tournament(const std::string&) {
    time().timeScale = 1;
    BeginLoad(LadderScene("LW_Tournament", true));
    ShowLoadingState();
}

void LoadLevel::Exit_InGame() {
    time().timeScale = 1;
    const std::string mode = ReadGameMode(world());
    if (mode == "Career") {
        BeginLoad("Career");
    } else if (mode == "QuickFight") {
        BeginLoad("CharacterScene");
    } else if (mode == "Multiplayer") {
        BeginLoad("Multiplayer");
        // Leaving a multiplayer fight counts as a loss unless this flag is set: 3 losses at stage
        // 5 become 4 losses at stage 4.
        if (!DoNotCalcLooseBool) {
            auto& prefs = world().Get<PrefsStore>();
            StoreGroup group(world());  // the loss and the stage it costs, together
            prefs.SetInt("MultiplayerLooses", prefs.GetInt("MultiplayerLooses") + 1);
            prefs.SetInt("StageCounterMultiplayer", prefs.GetInt("StageCounterMultiplayer") - 1);
        }
    } else {
        BeginLoad(LadderScene(mode, false));
    }
    Debug().Log(mode);
    ShowLoadingState();
}

void LoadLevel::SaveGameMode(const std::string& GameModeS) { WriteGameMode(world(), GameModeS); }

// Loads directly: the time scale stays as it is, no loading screen appears and the name is not
// checked here.
void LoadLevel::LoadLevel2(const std::string& LevelName) { world().LoadScene(LevelName); }

}  // namespace mma
