/*
 * Start launches a timed count as a coroutine; the count never loads the fight, which happens only
 * through X_StartLoadLevel, registered by name below.
 */
#include "fight/rounds/start_sequence.h"

#include "foundation/load_level.h"
#include "foundation/play_single_audio.h"
#include "platform/core/game_object.h"
#include "platform/reflect/reflect.h"

namespace mma {

void startsequence::Start() { StartCoroutine(Count()); }

void startsequence::Beep() {
    if (PlaySingleAudio* audio = GetComponent<PlaySingleAudio>()) audio->SucessSound();
}

Sequence startsequence::Count() {
    co_await Wait(0.8f);
    for (int i = 1; i <= 5; ++i) {
        Beep();
        if (i == 5)
            if (GameObject* border = ShowUIBorderGO.get()) border->SetActive(true);
        co_await Wait(0.8f);
    }
    // The loop's fifth wait has already passed, so this beep comes about 4.8 s after the start:
    // six waits of 0.8.
    Beep();
}

void startsequence::X_StartLoadLevel() {
    if (LoadLevel* loader = GetComponent<LoadLevel>()) loader->LoadLevelFunc("Zorvat_GameScene");
}

MMA_COMPONENT(startsequence, "startsequence").Method("X_StartLoadLevel", &startsequence::X_StartLoadLevel);

}  // namespace mma
