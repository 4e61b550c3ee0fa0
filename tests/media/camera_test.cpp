/*
 * Checks how Camera picks the main camera and lists the enabled ones, and how it maps world points
 * to screen pixels. MakeCamera builds each camera on its own object with a tag and depth, and the
 * queries then search the whole world.
 */
#include "platform/media/camera.h"

#include "platform/core/world.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

class CameraTest : public test::WorldTest {
protected:
    Camera* MakeCamera(const char* name, const char* tag, float depth) {
        GameObject* go = world().CreateGameObject(name);
        go->tag = tag;
        auto* c = go->AddComponent<Camera>();
        c->depth = depth;
        return c;
    }
};

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    Camera* side = MakeCamera("Side", "Untagged", 5);
    Camera* first = MakeCamera("Main", "MainCamera", 0);
    Camera* second = MakeCamera("Main2", "MainCamera", -1);
    // Creation order decides, not depth: second has the lower depth of -1 but was made later.
    EXPECT_EQ(Camera::main(world()), first);
    first->enabled = false;
    EXPECT_EQ(Camera::main(world()), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(world()), nullptr);
    first->enabled = true;
    // The list runs by rising depth, so first (0) precedes side (5) although side was created
    // earlier. Second is left out because its object is inactive.
    EXPECT_EQ(Camera::allCameras(world()), (std::vector<Camera*>{first, side}));
}

TEST_F(CameraTest, WorldPointsProjectOntoTheScreen) {
    world().screen() = {1024, 768, 326};
    Camera* cam = MakeCamera("Main", "MainCamera", 0);
    cam->fieldOfView = 90;
    cam->transform()->SetPosition({0, 1, -10});
    Vector3 centre = cam->WorldToScreenPoint({0, 1, 0});
    EXPECT_NEAR(centre.x, 512, 1e-3f);
    EXPECT_NEAR(centre.y, 384, 1e-3f);
    EXPECT_NEAR(centre.z, 10, 1e-4f);
    // At 90 degrees the top edge is as far up as the point is deep.
    Vector3 top = cam->WorldToScreenPoint({0, 11, 0});
    EXPECT_NEAR(top.y, 768, 1e-2f);
    // The half width at depth 10 is 10 * 1024 / 768, about 13.33, because the field of view is
    // vertical and the aspect ratio widens it.
    Vector3 right = cam->WorldToScreenPoint({10.0f * 1024 / 768, 1, 0});
    EXPECT_NEAR(right.x, 1024, 1e-2f);
}

}  // namespace
}  // namespace mma
