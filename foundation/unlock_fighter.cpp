#include "foundation/unlock_fighter.h"

#include "foundation/fighter_record.h"
#include "foundation/fighter_screens.h"
#include "foundation/ownership_list.h"
#include "foundation/play_single_audio.h"
#include "foundation/show_game_object.h"
#include "foundation/ui_sequence.h"
#include "platform/core/world.h"
#include "platform/media/audio_source.h"
#include "platform/reflect/reflect.h"
#include "platform/store/prefs_store.h"
#include "platform/store/store_group.h"
#include "platform/text/format.h"

namespace mma {

MMA_COMPONENT(UnlockFighter, "UnlockFighter")
    .Method("UnlockFighterFunc", &UnlockFighter::UnlockFighterFunc)
    .Method("Player_UnlockSound", &UnlockFighter::Player_UnlockSound);

void UnlockFighter::Refuse() {
    if (auto* sound = GetComponent<PlaySingleAudio>()) sound->SucessSound();
}

void UnlockFighter::Player_UnlockSound() {
    if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(Unlock_Sound.get());
}

void UnlockFighter::UnlockFighterFunc() {
    auto* screen = Selection_GO ? Selection_GO->GetComponent<FighterSelectionScreen>() : nullptr;
    FighterStats* f = screen ? screen->Script_Prefab_Player1.get() : nullptr;
    if (!f) {
        Refuse();  // no fighter on the screen to unlock
        return;
    }
    auto& prefs = world().Get<PrefsStore>();
    if (prefs.GetInt("Coins") < f->Price) {
        Refuse();
        return;
    }
    const int coins = prefs.GetInt("Coins") - f->Price;
    const std::string name = f->Name;
    // An owned fighter needs its record: every screen and the fight read it. It keeps the strength
    // the selection screen showed. Coins, record and ownership are stored together or not at all.
    StoreGroup group(world());
    bool stored = FighterRecord::Write(world(), *f, name, RecordWriter::Store_Fighter, true);
    if (stored) {
        OwnershipList::Add(world(), OwnershipList::kFighters, name);
        prefs.SetInt("Coins", coins);
    }
    stored = group.Commit() && stored;
    if (!stored) {
        Refuse();
        return;
    }
    if (Coins_Text) Coins_Text->text = IntToText(coins);
    if (SequenceGO)
        if (auto* flash = SequenceGO->GetComponent<UI_Sequence>()) flash->BlizzardFunc();
    Player_UnlockSound();
    if (auto* sw = GetComponent<ShowGameObject>()) sw->Show();
}

}  // namespace mma
