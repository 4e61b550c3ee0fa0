// The scene loader's routes, the back keys and the intro.
#include "foundation/game_mode_record.h"
#include "foundation/ingame_exit.h"
#include "foundation/load_level.h"
#include "foundation/loading_screen.h"
#include "platform/input/input.h"
#include "platform/media/audio_source.h"
#include "platform/media/audio_settings.h"
#include "platform/media/video_player.h"
#include "platform/store/plain_prefs.h"
#include "platform/store/prefs_store.h"
#include "platform/store/save_store.h"
#include "platform/ui/image.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

// Loads named scenes in a test world, presses their loaders, keys or the screen, runs time forward
// and checks which scene is active and what the stores hold. A normal LoadLevel goes where it is
// told, a back loader goes to the menu name kept in plain prefs, and leaving a fight goes by the
// stored game mode. Loads are asynchronous, so a test runs frames with Settle() or RunFor() before
// it looks at the active scene, while effects such as the loading screen are checked right after
// the call.
class NavigationTest : public test::WorldTest {
protected:
    LoadLevel* Loader() {
        // Skips back loaders, since those ignore the scene name passed to them. The result is null
        // when a scene has no other loader, and the callers below use it without a check.
        for (LoadLevel* l : world().FindObjectsOfType<LoadLevel>())
            if (!l->BackBtn) return l;
        return nullptr;
    }
    // An async load asked for between frames is applied at the end of the second frame.
    void Settle() { Frames(3); }
    PrefsStore& prefs() { return world().Get<PrefsStore>(); }
    SaveStore& saves() { return world().Get<SaveStore>(); }
};

TEST_F(NavigationTest, TheIntroGoesToTheTutorialFirstAndToTheMenuOnceItWasVisited) {
    // The order of the two passes matters: the first finds no visit stored and ends in the
    // tutorial, and the second depends on the mark that visit left in prefs.
    for (const char* expected : {"Tutorial", "MainMenu"}) {  // the tutorial marks itself visited
        LoadSceneNow("Intro");
        world().RunFor(6.0f);
        EXPECT_EQ(world().activeScene().name(), "Intro") << "the intro video is still playing";
        world().RunFor(1.5f);
        EXPECT_EQ(world().activeScene().name(), expected);
    }
    EXPECT_EQ(prefs().GetInt("TutorialVisited"), 1);
}

TEST_F(NavigationTest, ATouchCancelsTheIntroVideo) {
    prefs().SetInt("TutorialVisited", 1);
    LoadSceneNow("Intro");
    world().RunFor(1.0f);
    // One second in, the video is far from its end, so reaching the menu within the next half
    // second can only come from the tap.
    world().Get<Input>().Tap(0, {500, 500});
    world().RunFor(0.5f);
    EXPECT_EQ(world().activeScene().name(), "MainMenu");
    auto& history = world().Get<VideoPlayer>().history();
    ASSERT_FALSE(history.empty());
    EXPECT_EQ(history.back()->result, VideoResult::Cancelled);
}

TEST_F(NavigationTest, ALoadFromTheMenuResetsTheTimeScaleAndRemembersTheMenu) {
    LoadSceneNow("MainMenu");
    world().time().timeScale = 0;
    Loader()->LoadLevelFunc("Customization");
    // Checked before any frame runs: a menu paused with a time scale of 0 must be running again by
    // the time the call returns.
    EXPECT_EQ(world().time().timeScale, 1.0f);
    EXPECT_EQ(world().Get<PlainPrefs>().GetString("MenuScene"), "MainMenu");
    EXPECT_TRUE(world().Find("LoadingScreen")) << "the loading screen shows at once";
    Settle();
    EXPECT_EQ(world().activeScene().name(), "Customization");
}

TEST_F(NavigationTest, ABackButtonLoadsTheRememberedMenuWhateverItsButtonSays) {
    LoadSceneNow("MainMenu");  // the first start remembers "Career"
    world().Get<PlainPrefs>().SetString("MenuScene", "MainMenu");
    world().RegisterScene("Career", [](World& w) {
        w.CreateGameObject("BackLoader")->AddComponent<LoadLevel>()->BackBtn = true;
    });
    LoadSceneNow("Career");
    LoadLevel* back = world().Find("BackLoader")->GetComponent<LoadLevel>();
    back->LoadLevelFunc("Tutorial");
    Settle();
    EXPECT_EQ(world().activeScene().name(), "MainMenu");
    EXPECT_EQ(world().Get<PlainPrefs>().GetString("MenuScene"), "MainMenu") << "a back button never updates it";

    // A remembered menu that names no scene or no menu (a damaged store) must neither leave the
    // player behind the loading screen nor replay the intro or open a fight.
    for (const char* remembered : {"", "NoSuchScene", "Intro", "Zorvat_GameScene"}) {
        world().Get<PlainPrefs>().SetString("MenuScene", remembered);
        LoadSceneNow("Career");
        world().Find("BackLoader")->GetComponent<LoadLevel>()->LoadLevelFunc("Tutorial");
        Settle();
        EXPECT_EQ(world().activeScene().name(), "MainMenu") << remembered;
    }
}

TEST_F(NavigationTest, ADelayedLoadShowsTheBlockerAtOnceAndLoadsAfterTheWaits) {
    LoadSceneNow("MainMenu");
    LoadLevel* loader = Loader();
    GameObject* blocker = world().CreateGameObject("Blocker");
    GameObject* lights = world().CreateGameObject("FlashLights");
    blocker->SetActive(false);
    lights->SetActive(false);
    loader->UIBlockerGO = blocker;
    loader->FlashLightsGO = lights;
    loader->DelayBool = true;
    loader->SelectionSceneBool = true;
    loader->LoadLevelFunc("Customization");
    EXPECT_TRUE(blocker->activeSelf());
    EXPECT_FALSE(loader->LoadingScreen->activeSelf());
    EXPECT_TRUE(lights->activeSelf()) << "the ready animations";
    EXPECT_TRUE(loader->GetComponent<AudioSource>()->isPlaying()) << "the boost sound";
    // The load has to land between 1.70 and 1.85 seconds after the press. The second run is short
    // but still leaves room for the frames an async load needs.
    world().RunFor(1.7f);
    EXPECT_EQ(world().activeScene().name(), "MainMenu");
    EXPECT_FALSE(loader->LoadingScreen->activeSelf());
    world().RunFor(0.15f);
    EXPECT_EQ(world().activeScene().name(), "Customization");
}

TEST_F(NavigationTest, TheMultiplayerButtonSignsInFirstAndGoesOnOnceSignedIn) {
    for (bool signedIn : {true, false}) {
        SCOPED_TRACE(signedIn ? "sign-in succeeds" : "sign-in fails");
        nextSettings().values["games.signIn"] = signedIn ? "success" : "failed";
        // The sign-in result is a setting of the next world, so it takes effect only with this
        // Reopen().
        Reopen();
        LoadSceneNow("MainMenu");
        LoadLevel* loader = Loader();
        loader->LoadLevelFunc_Multiplayer("Multiplayer");
        EXPECT_TRUE(world().Debug().Contains("Connect with the internet"));
        // These frames would be enough for a plain load, so staying on the menu shows that the
        // call waits for the sign-in.
        Settle();
        EXPECT_EQ(world().activeScene().name(), "MainMenu") << "nothing loads before the sign-in";
        EXPECT_FALSE(loader->LoadingScreen->activeSelf());
        world().RunFor(1.0f);
        EXPECT_EQ(world().activeScene().name(), signedIn ? "Multiplayer" : "MainMenu");
        if (!signedIn) {
            EXPECT_NE(world().Find("PleaseConnect"), nullptr) << "the sign-in prompt shows";
            EXPECT_FALSE(loader->Connected_Bool2);
        }
    }
}

// One row of the route table: the files present before the button is pressed, then the scene and
// the state of the stage tag expected after it.
struct LadderCase {
    const char* mode;
    bool ladderFile;
    int stage;  // < 0: no stage tag
    const char* expectedScene;
    bool stageTagDeleted;
};

class LadderRouteTest : public NavigationTest, public ::testing::WithParamInterface<LadderCase> {};

TEST_P(LadderRouteTest, EachLadderRoutesByItsFiles) {
    const LadderCase& c = GetParam();
    LoadSceneNow("MainMenu");
    // Null for a mode that is no ladder, such as NoSuchMode; then there are no tags to prepare or
    // check, only the scene.
    const LadderRoute* route = FindLadderRoute(c.mode);
    if (route && c.ladderFile) saves().SaveString(route->ladderTag, "My_LW_Fighter");
    if (route && c.stage >= 0) saves().SaveInt(route->stageTag, c.stage);
    Loader()->LoadLevel_Challenge(c.mode);
    Settle();
    EXPECT_EQ(world().activeScene().name(), c.expectedScene);
    if (route) {
        // With stage 3 and no deletion the tag must remain; with stage 7 and deletion it must be
        // gone; with -1 it must be absent, which also catches a route that creates it.
        EXPECT_EQ(saves().Exists(route->stageTag), c.stage >= 0 && !c.stageTagDeleted);
        if (c.ladderFile) {
            EXPECT_TRUE(saves().Exists(route->ladderTag)) << "only the stage tag goes";
        }
    }
}

// The rows sit around the end of a ladder: a challenge at stage 6 opens the tree and one at 7 goes
// to the menu and loses its stage tag, while a tournament opens its tree at 2 and goes to the menu
// at 3. A ladder file without a stage tag still opens the tree, as the Rumble_Challenge row shows.
INSTANTIATE_TEST_SUITE_P(
    Routes, LadderRouteTest,
    ::testing::Values(LadderCase{"LW_Challenge", false, -1, "Ch_Fighter_Selection", false},
                      LadderCase{"LW_Challenge", true, 3, "Ch_Tree", false},
                      LadderCase{"LW_Challenge", true, 7, "MainMenu", true},
                      LadderCase{"MW_Challenge", true, 6, "Ch_Tree", false},
                      LadderCase{"HW_Challenge", true, 9, "MainMenu", true},
                      LadderCase{"Rumble_Challenge", true, -1, "Ch_Tree", false},
                      LadderCase{"LW_Tournament", false, -1, "MainMenu", false},
                      LadderCase{"MW_Tournament", true, 2, "Tournament_Tree", false},
                      LadderCase{"HW_Tournament", true, 3, "MainMenu", true},
                      LadderCase{"Rumble_Tournament", true, 0, "Tournament_Tree", false},
                      LadderCase{"NoSuchMode", false, -1, "MainMenu", false}));

TEST_F(NavigationTest, TheTournamentButtonRoutesTheLightweightTournament) {
    LoadSceneNow("MainMenu");
    Loader()->LoadLevel_Tournament("HW_Tournament");
    Settle();
    EXPECT_EQ(world().activeScene().name(), "Tournament_Fighter") << "no ladder file";
}

TEST_F(NavigationTest, LeavingAMultiplayerFightCountsALossUnlessTheBoardSaysNot) {
    for (bool boardQuit : {false, true}) {
        // Both counters are set again in each round. A counted loss takes them from 4 to 5 and
        // from 0 to -1; a quit by the board leaves 4 and 0.
        prefs().SetInt("MultiplayerLooses", 4);
        prefs().SetInt("StageCounterMultiplayer", 0);
        WriteGameMode(world(), "Multiplayer");
        LoadSceneNow("Zorvat_GameScene");
        LoadLevel* exit = world().Find("ExitLoader")->GetComponent<LoadLevel>();
        exit->DoNotCalcLooseBool = boardQuit;
        exit->Exit_InGame();
        Settle();
        EXPECT_EQ(world().activeScene().name(), "Multiplayer");
        EXPECT_EQ(prefs().GetInt("MultiplayerLooses"), boardQuit ? 4 : 5);
        EXPECT_EQ(prefs().GetInt("StageCounterMultiplayer"), boardQuit ? 0 : -1);
    }
}

TEST_F(NavigationTest, LeavingAFightGoesBackByModeAndAnUnknownModeGoesHome) {
    const std::pair<const char*, const char*> routes[] = {
        {"Career", "Career"}, {"QuickFight", "CharacterScene"}, {"", "MainMenu"}, {"Whatever", "MainMenu"}};
    for (auto [mode, scene] : routes) {
        WriteGameMode(world(), mode);
        LoadSceneNow("Zorvat_GameScene");
        world().Find("ExitLoader")->GetComponent<LoadLevel>()->Exit_InGame();
        Settle();
        EXPECT_EQ(world().activeScene().name(), scene) << mode;
    }
}

TEST_F(NavigationTest, HoldingTheBackKeyInTheFightClicksOnceWhenReleased) {
    WriteGameMode(world(), "Multiplayer");
    LoadSceneNow("Zorvat_GameScene");
    auto& input = world().Get<Input>();
    input.PressKey(KeyCode::Escape);
    Frames(5);
    EXPECT_EQ(prefs().GetInt("MultiplayerLooses"), 0) << "holding the key clicks nothing yet";
    input.ReleaseKey(KeyCode::Escape);
    // These frames also run the scene that follows, so an exit that fired twice, or a next screen
    // that reacted to the same release, would show here.
    Settle();
    Frames(2);
    EXPECT_EQ(prefs().GetInt("MultiplayerLooses"), 1);
    EXPECT_EQ(world().activeScene().name(), "Multiplayer") << "the release is not seen again by the next screen";
}

TEST_F(NavigationTest, TheBackKeyOnTheMenuClosesAnOpenPanelBeforeAskingToQuit) {
    LoadSceneNow("MainMenu");
    Frames(1);
    auto& input = world().Get<Input>();
    auto press = [&] {
        // Press and release are both given before the next frame, so the menu sees a complete tap
        // and not a held key.
        input.PressKey(KeyCode::Escape);
        input.ReleaseKey(KeyCode::Escape);
        Frames(2);
    };
    press();
    GameObject* exitPanel = world().Find("ExitPanel");
    ASSERT_NE(exitPanel, nullptr) << "no panel open: the back key asks to quit";
    press();
    EXPECT_FALSE(exitPanel->activeSelf()) << "an open panel is closed first";
}

TEST_F(NavigationTest, TheSoundSettingSetsTheMasterVolume) {
    for (auto [setting, volume] : {std::pair{0, 1.0f}, std::pair{1, 0.0f}}) {
        // The setting works as a mute switch: 0 is full volume and 1 is silence. It is stored
        // first because the volume is checked right after the menu loads, with no frame run
        // between.
        prefs().SetInt("SoundSetting", setting);
        LoadSceneNow("MainMenu");
        EXPECT_EQ(world().Get<AudioSettings>().masterVolume(), volume);
    }
    EXPECT_TRUE(world().runInBackground);
}

TEST_F(NavigationTest, TheMenuMusicSurvivesTheMenusAndEndsWhereAsceneDoesNotKeepIt) {
    LoadSceneNow("MainMenu");
    // Held as a Ref, which turns empty once the object is destroyed; a raw pointer could not be
    // tested after the fight scene drops the music.
    Ref<GameObject> music = world().Find("LoopSound(Clone)");
    ASSERT_TRUE(music);
    LoadSceneNow("Career");
    EXPECT_EQ(world().Find("LoopSound(Clone)"), music.get()) << "the same object plays on";
    LoadSceneNow("Zorvat_GameScene");
    Frames(1);
    EXPECT_FALSE(music);

    // Music off: every keeping scene mutes the one music object.
    prefs().SetInt("MusicSetting", 1);
    for (const char* scene : {"MainMenu", "Career"}) {
        LoadSceneNow(scene);
        GameObject* loop = world().Find("LoopSound(Clone)");
        ASSERT_NE(loop, nullptr) << scene;
        EXPECT_TRUE(loop->GetComponent<AudioSource>()->mute) << scene;
    }
}

TEST_F(NavigationTest, TheLoadingArrowsLightOneMoreEveryHalfSecondThenStartAgain) {
    GameObject* screen = world().CreateGameObject("Loading");
    screen->SetActive(false);
    auto* arrows = screen->AddComponent<LoadingScreen>();
    for (int i = 0; i < 3; ++i) {
        auto* arrow = world().CreateGameObject("Arrow", screen->transform())->AddComponent<Image>();
        arrow->enabled = false;
        arrows->LoadingArrows.emplace_back(arrow);
    }
    screen->SetActive(true);
    std::vector<int> lit;
    // The fourth step tests the wrap: after all three arrows are lit the count falls to one,
    // without a dark step between.
    for (int step = 0; step < 4; ++step) {
        world().RunFor(0.5f);
        int n = 0;
        for (const auto& arrow : arrows->LoadingArrows) n += arrow->enabled;
        lit.push_back(n);
    }
    EXPECT_EQ(lit, (std::vector<int>{1, 2, 3, 1}));
}

TEST_F(NavigationTest, TheIntermediateSceneForwardsAndClearsItsFlag) {
    // The flag picks the target, and it has to read 0 afterwards, or the next pass through this
    // scene would be sent to the multiplayer selection again.
    for (auto [flag, next] : {std::pair{1, "MultiPlayerSelection"}, std::pair{0, "Zorvat_GameScene"}}) {
        prefs().SetInt("Send_Multiplayer", flag);
        LoadSceneNow("EmptyScene");
        world().RunFor(0.5f);
        EXPECT_EQ(world().activeScene().name(), next);
        EXPECT_EQ(prefs().GetInt("Send_Multiplayer"), 0);
    }
}

}  // namespace
}  // namespace mma
