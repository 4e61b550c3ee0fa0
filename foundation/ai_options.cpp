/*
 * Loads the stored settings into the scene and lets panel buttons change them. Start fills in
 * missing values and hands each setting to its Calc method, which applies it and updates the
 * label. The buttons step a setting to its next value, wrap at the end, store it and call the same
 * Calc method, so loading and pressing behave alike. Opening the panel stops game time, and
 * closing it starts time again.
 */
#include "foundation/ai_options.h"

#include "platform/core/world.h"
#include "platform/media/audio_settings.h"
#include "platform/media/audio_source.h"
#include "platform/media/garbage_collector.h"
#include "platform/reflect/reflect.h"
#include "platform/store/prefs_store.h"

namespace mma {

MMA_COMPONENT(AI_Options, "AI_Options")
    .Method("SetQuality", &AI_Options::SetQuality)
    .Method("ShadowBtn", &AI_Options::ShadowBtn)
    .Method("MusicBtn", &AI_Options::MusicBtn)
    .Method("Sound_Btn", &AI_Options::Sound_Btn)
    .Method("OpenUI", &AI_Options::OpenUI)
    .Method("CloseUI", &AI_Options::CloseUI)
    .Method("EndRound", &AI_Options::EndRound)
    .Method("CalcSettings", &AI_Options::CalcSettings)
    .Method("CalcShadows", &AI_Options::CalcShadows)
    .Method("CalcMusic", &AI_Options::CalcMusic)
    .Method("CalcSound", &AI_Options::CalcSound);
MMA_COMPONENT(ActivatePixelLightCount, "ActivatePixelLightCount");
MMA_COMPONENT(MyClipDistance, "MyClipDistance");

namespace {
// Labels are optional: a panel without this text still applies the setting.
void SetLabel(const Ref<Text>& text, const char* label) {
    if (text) text->text = label;
}
}  // namespace

void AI_Options::Start() {
    auto& prefs = world().Get<PrefsStore>();
    time().targetFrameRate = world().activeScene().name() == "Zorvat_GameScene" ? 60 : 30;
    // Zero counts as not stored yet, so the first screen size is kept and later starts do not
    // overwrite it.
    if (prefs.GetInt("StartResultionX") == 0) prefs.SetInt("StartResultionX", world().screen().width);
    if (prefs.GetInt("StartResultionY") == 0) prefs.SetInt("StartResultionY", world().screen().height);
    if (prefs.GetInt("QualitySetting") == 0) prefs.SetInt("QualitySetting", 1);
    QualityCounter = prefs.GetInt("QualitySetting");
    CalcSettings(QualityCounter);
    if (prefs.GetInt("ShadowSetting") == 0) prefs.SetInt("ShadowSetting", 1);
    ShadowCounter = prefs.GetInt("ShadowSetting");
    CalcShadows(ShadowCounter);
    // Music and sound need no default step, because 0 is already a valid value and means on.
    CalcMusic(prefs.GetInt("MusicSetting"));
    CalcSound(prefs.GetInt("SoundSetting"));
}

// Only logs: the caller leaves the label and the scene as they were.
void AI_Options::Refuse() { Debug().Log("Incorrect intelligence level."); }

void AI_Options::HIGH() { SetLabel(QualityText, "HIGH"); }
void AI_Options::Medium() { SetLabel(QualityText, "MEDIUM"); }
void AI_Options::Low() { SetLabel(QualityText, "LOW"); }

// Here the number changes only the label; a higher number means lower quality.
void AI_Options::CalcSettings(int QualitySettingInt) {
    switch (QualitySettingInt) {
        case 1: HIGH(); break;
        case 2: Medium(); break;
        case 3: Low(); break;
        default: Refuse();
    }
}

void AI_Options::CalcShadows(int ShadowINT) {
    if (ShadowINT != 1 && ShadowINT != 2) {
        Refuse();
        return;
    }
    const bool on = ShadowINT == 1;
    // The two lights are swapped as a pair, so without a main light the other one is left alone
    // too.
    if (Mainlight) {
        Mainlight->SetActive(on);
        if (NO_ShadowLight) NO_ShadowLight->SetActive(!on);
    }
    SetLabel(Shadow_Text, on ? "ON" : "OFF");
}

void AI_Options::CalcMusic(int SoundInt) {
    if (SoundInt != 0 && SoundInt != 1) {
        Refuse();
        return;
    }
    // Looked up by name on each call, replacing any earlier reference. With no such object only
    // the label changes.
    Music_SceneGO = world().Find("LoopSound(Clone)");
    if (Music_SceneGO)
        if (auto* source = Music_SceneGO->GetComponent<AudioSource>()) source->mute = SoundInt == 1;
    SetLabel(Music_Text, SoundInt == 0 ? "ON" : "OFF");
}

void AI_Options::CalcSound(int SoundInt) {
    if (SoundInt != 0 && SoundInt != 1) {
        Refuse();
        return;
    }
    // Sound goes through the master volume, while music mutes its own source.
    world().Get<AudioSettings>().SetMasterVolume(SoundInt == 0 ? 1.0f : 0.0f);
    SetLabel(Sound_Text, SoundInt == 0 ? "ON" : "OFF");
}

void AI_Options::SetQuality() {
    // Runs 1, 2, 3 and back to 1. A stored value above the range, such as 7, also returns to 1.
    QualityCounter = QualityCounter + 1 > 3 ? 1 : QualityCounter + 1;
    CalcSettings(QualityCounter);
    world().Get<PrefsStore>().SetInt("QualitySetting", QualityCounter);
}

void AI_Options::ShadowBtn() {
    ShadowCounter = ShadowCounter + 1 > 2 ? 1 : ShadowCounter + 1;
    world().Get<PrefsStore>().SetInt("ShadowSetting", ShadowCounter);
    CalcShadows(ShadowCounter);
}

void AI_Options::MusicBtn() {
    auto& prefs = world().Get<PrefsStore>();
    // Steps from the stored value rather than MusicCounter, which Start does not fill. Stored 0
    // becomes 1 (muted), and 1 becomes 2, which wraps to 0.
    const int next = prefs.GetInt("MusicSetting") + 1;
    MusicCounter = next > 1 ? 0 : next;
    prefs.SetInt("MusicSetting", MusicCounter);
    CalcMusic(MusicCounter);
}

void AI_Options::Sound_Btn() {
    auto& prefs = world().Get<PrefsStore>();
    const int next = prefs.GetInt("SoundSetting") + 1;
    SoundCounter = next > 1 ? 0 : next;
    prefs.SetInt("SoundSetting", SoundCounter);
    CalcSound(SoundCounter);
}

void AI_Options::OpenUI() {
    if (UI_Border) UI_Border->SetActive(true);
    time().timeScale = 0;
    world().Get<GarbageCollector>().Collect();
}

void AI_Options::CloseUI() {
    // Sets normal speed outright, whatever the scale was before the panel opened.
    time().timeScale = 1;
    if (UI_Border) UI_Border->SetActive(false);
}

// The clock ends a round whose last minute a long frame carries past zero, so the hurried clock
// always reaches the round's end.
void AI_Options::EndRound() {
    // Changes only the clock's speed and leaves ending the round to the clock; nothing in this
    // class sets the speed back.
    if (RoundTimer_S) RoundTimer_S->SpeedTime = kEndRoundSpeed;
}

}  // namespace mma
