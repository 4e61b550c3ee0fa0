// The small shared components of play_single_audio.h, button_sound.h and show_game_object.h.
#include "foundation/button_sound.h"
#include "foundation/play_single_audio.h"
#include "foundation/show_game_object.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/media/audio_source.h"
#include "platform/reflect/reflect.h"

namespace mma {

// Bindings look methods up by these strings, so a renamed string breaks the buttons that use it
// with no compile error. PoolScript and AnalyticsIntegration register no methods and can only be
// attached.
MMA_COMPONENT(PlaySingleAudio, "PlaySingleAudio").Method("SucessSound", &PlaySingleAudio::SucessSound);
MMA_COMPONENT(ButtonSound, "ButtonSound").Method("PressedBtnSound", &ButtonSound::PressedBtnSound);
MMA_COMPONENT(PressButton, "PressButton").Method("PressBtn", &PressButton::PressBtn);
MMA_COMPONENT(ShowGameObject, "ShowGameObject").Method("Show", &ShowGameObject::Show);
MMA_COMPONENT(HideGameObject, "HideGameObject").Method("HideThisGO", &HideGameObject::HideThisGO);
MMA_COMPONENT(DisableGameObject, "DisableGameObject").Method("DisableGOFunc", &DisableGameObject::DisableGOFunc);
MMA_COMPONENT(PoolScript, "PoolScript");
MMA_COMPONENT(AnalyticsIntegration, "AnalyticsIntegration");

void PlaySingleAudio::SucessSound() {
    auto* source = GetComponent<AudioSource>();
    if (!source) {
        Debug().LogWarning("PlaySingleAudio on " + name() + " has no audio source");
        return;
    }
    // Loop and clip are set on each call, so other settings on a shared source are overwritten.
    source->loop = false;
    source->clip = SoundFile;
    source->Play();
}

// Leaves the source's loop flag as it is, unlike SucessSound, and does nothing without a source.
void ButtonSound::PressedBtnSound() {
    if (auto* source = GetComponent<AudioSource>()) {
        source->clip = BtnSound;
        source->Play();
    }
}

void PressButton::PressBtn() {
    if (auto* animator = GetComponent<Animator>()) animator->Play("ButtonPressingAnim");
}

void ShowGameObject::Show() {
    // Empty references are skipped, and an empty list simply leaves that half out.
    for (auto& go : HideGameObjectsGO)
        if (go) go->SetActive(false);
    for (auto& go : ShowGameObjectGO)
        if (go) go->SetActive(true);
}

void HideGameObject::HideThisGO() {
    if (GameObjectToHide) GameObjectToHide->SetActive(false);
}

// Switches off its own object, so it needs no reference, unlike HideThisGO.
void DisableGameObject::DisableGOFunc() { gameObject()->SetActive(false); }

}  // namespace mma
