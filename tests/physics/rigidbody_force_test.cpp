/*
 * Pushes a Rigidbody and reads its velocity back, then repeats the push with an axis frozen, the
 * body kinematic and the mass zero, with gravity off so that nothing else adds speed.
 */
#include "platform/physics/physics.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

TEST(RigidbodyForce, AForceChangesTheVelocityByOneFixedStepOverTheMass) {
    test::TempFolder data;
    World world(test::TestSettings(data.path()));
    world.Get<Physics>().gravity = Vector3::zero();
    GameObject* go = world.CreateGameObject("Ball");
    auto* body = go->AddComponent<Rigidbody>();
    body->mass = 2;
    // The speed shows at once, before a frame runs: 10 / 2 * 0.02 = 0.1 on x, -4 / 2 * 0.02 =
    // -0.04 on z.
    body->AddForce({10, 0, -4});
    EXPECT_NEAR(body->velocity.x, 0.1f, 1e-6f);
    EXPECT_NEAR(body->velocity.z, -0.04f, 1e-6f);
    world.RunFrames(1, 0.02f);
    EXPECT_NEAR(go->transform()->position().x, 0.1f * 0.02f, 1e-6f) << "the next step carries it";

    // The body still moves at 0.1 on x here, so the zero below means the old speed goes too.
    body->constraints = RigidbodyConstraints::FreezePositionX;
    body->AddForce({10, 0, 0});
    EXPECT_EQ(body->velocity.x, 0) << "a frozen axis takes no speed";
    body->isKinematic = true;
    body->AddForce({0, 0, 100});
    EXPECT_NEAR(body->velocity.z, -0.04f, 1e-6f) << "a kinematic body ignores forces";
    body->isKinematic = false;
    body->mass = 0;
    body->AddForce({0, 0, 100});
    EXPECT_NEAR(body->velocity.z, -0.04f, 1e-6f) << "no mass: no division by it";
}

}  // namespace
}  // namespace mma
