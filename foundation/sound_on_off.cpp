/*
 * Turns the stored sound setting into a master volume on Awake; CalcSound can also be bound by
 * name and does not store the value it is given.
 */
#include "foundation/sound_on_off.h"

#include "platform/core/world.h"
#include "platform/media/audio_settings.h"
#include "platform/reflect/reflect.h"
#include "platform/store/prefs_store.h"

namespace mma {

MMA_COMPONENT(Sound_ON_OFF, "Sound_ON_OFF").Method("CalcSound", &Sound_ON_OFF::CalcSound);

void Sound_ON_OFF::Awake() {
    CalcSound(world().Get<PrefsStore>().GetInt("SoundSetting"));
    world().runInBackground = true;
}

void Sound_ON_OFF::CalcSound(int SoundInt) {
    auto& audio = world().Get<AudioSettings>();
    // Values other than 0 and 1 leave the volume unchanged.
    if (SoundInt == 0) audio.SetMasterVolume(1);
    else if (SoundInt == 1) audio.SetMasterVolume(0);
    else Debug().Log("Incorrect intelligence level.");
}

}  // namespace mma
