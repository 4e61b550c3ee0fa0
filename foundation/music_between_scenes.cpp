/*
 * On Awake it creates the music object if the scene wants music and none exists, or destroys it if
 * the scene wants none, then applies the mute setting.
 */
#include "foundation/music_between_scenes.h"

#include "platform/core/world.h"
#include "platform/media/audio_source.h"
#include "platform/reflect/reflect.h"
#include "platform/store/prefs_store.h"

namespace mma {

MMA_COMPONENT(MusicBetweenScenes, "MusicBetweenScenes");

void MusicBetweenScenes::Awake() {
    GameObject* music = world().Find("LoopSound(Clone)");
    if (!MusicLoopSceneBool) {
        if (music) world().Destroy(music);
    } else if (!music && InstantiateGO) {
        // An existing music object is left alone, so its clip plays on without restarting.
        music = world().Instantiate(InstantiateGO.get(), transform()->position(), transform()->rotation());
        if (music) world().DontDestroyOnLoad(music);
    }
    // A setting of 1 means muted. The object is looked up again so that one made just above is
    // muted too.
    if (world().Get<PrefsStore>().GetInt("MusicSetting") == 1)
        if (GameObject* loop = world().Find("LoopSound(Clone)"))
            if (auto* source = loop->GetComponent<AudioSource>()) source->mute = true;
}

}  // namespace mma
