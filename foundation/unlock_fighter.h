// Unlocks the fighter shown on a fight selection screen for "Coins".
#pragma once

#include "platform/core/game_object.h"
#include "platform/media/audio_clip.h"
#include "platform/ui/text.h"

namespace mma {

class UnlockFighter : public Component {
public:
    Ref<Text> Coins_Text;
    Ref<GameObject> Selection_GO;
    Ref<GameObject> SequenceGO;
    Ref<AudioClip> Unlock_Sound;

    void UnlockFighterFunc();
    void Player_UnlockSound();

private:
    void Refuse();
};

}  // namespace mma
