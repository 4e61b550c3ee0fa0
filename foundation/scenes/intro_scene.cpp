// "Intro", the first scene: the first-start work, the intro video, then the menu or the tutorial.
#include "foundation/create_new_player.h"
#include "foundation/play_movie.h"
#include "foundation/scenes/scene_kit.h"
#include "online/dl_video.h"
#include "platform/core/resources.h"

namespace mma::scenes {
namespace {

void BuildIntro(World& world) {
    AddSoundObjects(world, false);
    GameObject* intro = world.CreateGameObject("Intro");
    auto* player = intro->AddComponent<CreateNewPlayer>();
    player->Multiplayer = world.Get<Resources>().Load<GameObject>("Fighters/My_Multiplayer_Fighter");
    intro->AddComponent<DL_Video>();
    intro->AddComponent<PlayMovie>()->enabled = false;  // the video step enables it
}

}  // namespace
}  // namespace mma::scenes

MMA_SCENE("Intro", mma::scenes::BuildIntro);
