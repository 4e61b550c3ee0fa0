/*
 * Signs the user in by two routes: an attempt one second after the start that only logs a failure,
 * and TryLogin, whose answer updates the picture, the flags and the level loader. Both answers
 * arrive through callbacks that hold a Ref and test it before touching the component.
 */
#include "online/main_gui.h"

#include "foundation/load_level.h"
#include "platform/core/world.h"
#include "platform/reflect/reflect.h"
#include "platform/services/games_service.h"
#include "platform/services/services.h"
#include "platform/ui/sprite_factory.h"

namespace mma {

MMA_COMPONENT(MainGui, "MainGui").Method("TryLogin", &MainGui::TryLogin);

void MainGui::Start() { StartCoroutine(DelayedSignIn(), "DelayedSignIn"); }

Sequence MainGui::DelayedSignIn() {
    co_await Wait(1.0f);
    Ref<MainGui> self = this;
    GetGamesService(world()).Authenticate([self](bool success) {
        if (!success && self) self->Debug().Log("Failed to Login");
    });
}

void MainGui::ShowPicture(Texture* picture) {
    if (!G_Play_Image) return;
    // Without a picture the old sprite stays, but the image is still activated and made opaque,
    // which undoes the transparency a failed login leaves.
    if (picture)
        G_Play_Image->sprite = world().Get<SpriteFactory>().Create(picture);
    G_Play_Image->gameObject()->SetActive(true);
    G_Play_Image->color = Color::white();
}

void MainGui::TryLogin() {
    Ref<MainGui> self = this;
    GetGamesService(world()).Authenticate([self](bool success) {
        if (!self) return;  // the screen was left before the answer came
        MainGui& gui = *self;
        if (!success) {
            // Zero alpha hides the picture while its object stays active.
            if (gui.G_Play_Image) gui.G_Play_Image->color = {1, 1, 1, 0};
            gui.once = false;
            if (gui.PleaseConnectToGoogleplayBorder) gui.PleaseConnectToGoogleplayBorder->SetActive(true);
            return;
        }
        gui.ShowPicture(GetGamesService(gui.world()).userImage());
        gui.LoggedIN = true;
        gui.once = true;
        LoadLevel* loader = gui.LoadLeveGO ? gui.LoadLeveGO->GetComponent<LoadLevel>() : nullptr;
        if (loader) loader->Connected_Bool2 = true;
        // The loader is marked as connected before the level is requested; with no border object
        // assigned, only the mark is made.
        if (loader && gui.PleaseConnectToGoogleplayBorder) loader->LoadLevelFunc_Multiplayer("Multiplayer");
    });
}

}  // namespace mma
