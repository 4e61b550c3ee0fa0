// The settings panel: applies the stored quality, shadow, music and sound settings when its scene
// starts, lets the player cycle each one, pauses the game while open, and can hurry the fight's
// round to its last seconds.
#pragma once

#include "foundation/round_clock.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace mma {

class AI_Options : public Component {
public:
    static constexpr float kEndRoundSpeed = 300.0f;

    Ref<GameObject> UI_Border;
    Ref<Text> QualityText;
    int QualityCounter = 0;
    Ref<Text> Music_Text;
    int MusicCounter = 0;
    Ref<GameObject> Music_SceneGO;
    Ref<Text> Sound_Text;
    int SoundCounter = 0;
    Ref<GameObject> Mainlight;
    Ref<GameObject> NO_ShadowLight;
    Ref<Text> Shadow_Text;
    int ShadowCounter = 0;
    Ref<RoundClock> RoundTimer_S;

    void Start() override;

    void SetQuality();
    void ShadowBtn();
    void MusicBtn();
    void Sound_Btn();
    void OpenUI();
    void CloseUI();
    void EndRound();

    void CalcSettings(int QualitySettingInt);
    void CalcShadows(int ShadowINT);
    void CalcMusic(int SoundInt);
    void CalcSound(int SoundInt);
    void HIGH();
    void Medium();
    void Low();

private:
    void Refuse();
};

// Scenes carry these two; they hold and do nothing.
class ActivatePixelLightCount : public Component {};
class MyClipDistance : public Component {};

}  // namespace mma
