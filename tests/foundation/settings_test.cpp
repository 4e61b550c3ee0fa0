// The settings panel: first-start labels and keys, the buttons, the pause and the frame rates.
#include "foundation/ai_options.h"
#include "foundation/scenes/scene_kit.h"
#include "platform/media/audio_settings.h"
#include "platform/media/audio_source.h"
#include "platform/media/garbage_collector.h"
#include "platform/store/prefs_store.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

// Gets its panel in two ways: from the real main menu, or from a small scene registered under a
// chosen name. Both run one frame after loading, so the panel has started before a test reads it.
class SettingsTest : public test::WorldTest {
protected:
    PrefsStore& prefs() { return world().Get<PrefsStore>(); }
    AI_Options* MenuSettings() {
        LoadSceneNow("MainMenu");
        Frames(1);
        return world().FindObjectOfType<AI_Options>();
    }
    // A bare scene of the given name with a panel whose lights are set.
    AI_Options* BareScene(const std::string& name, bool lights) {
        // The builder runs when the scene loads, not here, so lights is captured by value and
        // options is only valid after LoadSceneNow.
        world().RegisterScene(name, [this, lights](World& w) {
            GameObject* canvas = scenes::MakeCanvas(w);
            options = scenes::AddSettingsPanel(w, canvas->transform());
            // Without this step both light fields stay unset, a state in which the shadow button
            // must still work.
            if (lights) {
                options->Mainlight = w.CreateGameObject("Mainlight");
                options->NO_ShadowLight = w.CreateGameObject("NoShadowLight");
            }
        });
        LoadSceneNow(name);
        Frames(1);
        return options;
    }
    AI_Options* options = nullptr;
};

TEST_F(SettingsTest, AFirstStartShowsEverythingOnAndStoresQualityAndShadows) {
    AI_Options* s = MenuSettings();
    ASSERT_NE(s, nullptr) << "the main menu offers the settings";
    EXPECT_EQ(s->QualityText->text, "HIGH");
    EXPECT_EQ(s->Shadow_Text->text, "ON");
    EXPECT_EQ(s->Music_Text->text, "ON");
    EXPECT_EQ(s->Sound_Text->text, "ON");
    // For quality and shadows, 1 is the first choice, HIGH and ON, and it is written at the first
    // start.
    EXPECT_EQ(prefs().GetInt("QualitySetting"), 1);
    EXPECT_EQ(prefs().GetInt("ShadowSetting"), 1);
    // Music and sound are not written, so an absent key has to count as on.
    EXPECT_FALSE(prefs().HasKey("MusicSetting"));
    EXPECT_FALSE(prefs().HasKey("SoundSetting"));
    EXPECT_EQ(prefs().GetInt("StartResultionX"), world().screen().width);
    EXPECT_EQ(prefs().GetInt("StartResultionY"), world().screen().height);
    EXPECT_EQ(world().time().targetFrameRate, 30);

    // The size is recorded once.
    world().screen().width = 800;
    LoadSceneNow("MainMenu");
    Frames(1);
    // The 1920 is the width from the first start; the second start sees 800 and must not overwrite
    // it.
    EXPECT_EQ(prefs().GetInt("StartResultionX"), 1920);
}

TEST_F(SettingsTest, TheFightRunsAtSixtyFramesAndEveryOtherSceneAtThirty) {
    // Both scenes are built alike, so the name alone selects the rate. Loading the second one also
    // shows that 60 does not carry over.
    BareScene("Zorvat_GameScene", false);
    EXPECT_EQ(world().time().targetFrameRate, 60);
    BareScene("Options", false);
    EXPECT_EQ(world().time().targetFrameRate, 30);
}

TEST_F(SettingsTest, TheButtonsCycleTheirSettingsAndStoreThem) {
    AI_Options* s = BareScene("Options", true);
    std::vector<std::string> labels;
    // Starting from the stored 1, four presses give 2, 3, 1, 2, which covers the wrap from LOW
    // back to HIGH. Label and number are joined so that they are checked as a pair.
    for (int i = 0; i < 4; ++i) {
        s->SetQuality();
        labels.push_back(s->QualityText->text + std::to_string(prefs().GetInt("QualitySetting")));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"MEDIUM2", "LOW3", "HIGH1", "MEDIUM2"}));

    // Shadows alternate between 1 for on and 2 for off, and exactly one of the two lights is
    // active in each state.
    s->ShadowBtn();
    EXPECT_EQ(prefs().GetInt("ShadowSetting"), 2);
    EXPECT_EQ(s->Shadow_Text->text, "OFF");
    EXPECT_FALSE(s->Mainlight->activeSelf());
    EXPECT_TRUE(s->NO_ShadowLight->activeSelf());
    s->ShadowBtn();
    EXPECT_EQ(prefs().GetInt("ShadowSetting"), 1);
    EXPECT_TRUE(s->Mainlight->activeSelf());
    EXPECT_FALSE(s->NO_ShadowLight->activeSelf());

    // Sound counts the other way from shadows: 1 means off and 0 means on. The first press
    // therefore turns an absent key into 1 and the volume into 0.
    s->Sound_Btn();
    EXPECT_EQ(prefs().GetInt("SoundSetting"), 1);
    EXPECT_EQ(world().Get<AudioSettings>().masterVolume(), 0);
    EXPECT_EQ(s->Sound_Text->text, "OFF");
    s->Sound_Btn();
    EXPECT_EQ(prefs().GetInt("SoundSetting"), 0);
    EXPECT_EQ(world().Get<AudioSettings>().masterVolume(), 1);
}

TEST_F(SettingsTest, ShadowsCycleWithoutALightAndMusicTogglesWithoutAMusicObject) {
    AI_Options* s = BareScene("Options", false);
    s->ShadowBtn();
    EXPECT_EQ(s->Shadow_Text->text, "OFF");
    EXPECT_EQ(prefs().GetInt("ShadowSetting"), 2);
    s->MusicBtn();
    EXPECT_EQ(prefs().GetInt("MusicSetting"), 1);
    EXPECT_EQ(s->Music_Text->text, "OFF");
}

TEST_F(SettingsTest, TheMusicButtonMutesTheMenuMusic) {
    AI_Options* s = MenuSettings();
    GameObject* music = world().Find("LoopSound(Clone)");
    // Stops the test before the pointer is used below if the menu has no music object.
    ASSERT_NE(music, nullptr);
    s->MusicBtn();
    EXPECT_TRUE(music->GetComponent<AudioSource>()->mute);
    s->MusicBtn();
    EXPECT_FALSE(music->GetComponent<AudioSource>()->mute);
}

TEST_F(SettingsTest, AStoredValueOutsideTheListChangesNothing) {
    // Set before the scene loads, because the panel reads the stored value as it starts. Only 1 to
    // 3 are known qualities.
    prefs().SetInt("QualitySetting", 7);
    AI_Options* s = BareScene("Options", true);
    EXPECT_EQ(s->QualityText->text, "");
    bool logged = false;
    for (const auto& line : world().Debug().Lines()) logged |= line.text == "Incorrect intelligence level.";
    EXPECT_TRUE(logged);
    // Shadows know only 1 and 2, so 3 must leave the label and the light as the start set them.
    s->CalcShadows(3);
    EXPECT_EQ(s->Shadow_Text->text, "ON");
    EXPECT_TRUE(s->Mainlight->activeSelf());
}

TEST_F(SettingsTest, TheOpenPanelPausesAndClosingResumesAtNormalSpeed) {
    AI_Options* s = MenuSettings();
    world().Find("SettingsBtn")->GetComponent<Button>()->Press();
    EXPECT_TRUE(s->UI_Border->activeSelf());
    EXPECT_EQ(world().time().timeScale, 0);
    // Opening the panel runs one garbage collection, while the game stands still.
    EXPECT_EQ(world().Get<GarbageCollector>().collections(), 1);
    world().time().timeScale = 0.5f;  // a slowed-down moment under the panel
    s->CloseUI();
    // Closing sets the speed to 1 outright; it does not bring back the 0.5 set above.
    EXPECT_EQ(world().time().timeScale, 1);
    EXPECT_FALSE(s->UI_Border->activeSelf());
}

TEST_F(SettingsTest, EndRoundHurriesTheRoundClock) {
    AI_Options* s = BareScene("Options", false);
    s->EndRound();  // no clock in this scene: nothing to hurry
    auto* clock = world().CreateGameObject("Clock")->AddComponent<RoundClock>();
    // The panel does not search for a clock, so the field is filled by hand before the second
    // call.
    s->RoundTimer_S = clock;
    s->EndRound();
    EXPECT_EQ(clock->SpeedTime, 300.0f);
}

}  // namespace
}  // namespace mma
