// "EmptyScene": a loading screen between a menu and the fight or the multiplayer selection.
#include "foundation/continuen_ext_scene.h"
#include "foundation/scenes/scene_kit.h"

namespace mma::scenes {
namespace {

void BuildEmptyScene(World& world) {
    GameObject* canvas = MakeCanvas(world);
    MakeLoadingScreen(world, canvas->transform())->SetActive(true);
    world.CreateGameObject("Continue")->AddComponent<ContinuenExtScene>();
}

}  // namespace
}  // namespace mma::scenes

MMA_SCENE("EmptyScene", mma::scenes::BuildEmptyScene);
