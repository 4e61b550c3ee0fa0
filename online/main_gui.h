// The games-service component of the menu scenes: it signs the local user in, shows the user's
// picture, and lets the multiplayer button go on to the multiplayer hub once signed in.
#pragma once

#include "foundation/games_service_sign_in.h"
#include "platform/core/game_object.h"
#include "platform/sequence/sequence.h"
#include "platform/ui/image.h"

namespace mma {

class MainGui : public GamesServiceSignIn {
public:
    Ref<Image> G_Play_Image;
    Ref<GameObject> LoadLeveGO;
    Ref<GameObject> PleaseConnectToGoogleplayBorder;
    Ref<Texture> MyAvatar;
    bool LoggedIN = false;
    bool once = false;
    bool checkOnce = false;

    void Start() override;
    // Returns at once; the outcome arrives in a later frame.
    void TryLogin() override;

private:
    Sequence DelayedSignIn();
    void ShowPicture(Texture* picture);
};

}  // namespace mma
