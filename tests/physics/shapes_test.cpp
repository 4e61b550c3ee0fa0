/*
 * Builds colliders from short shape descriptions and checks contacts and line hits against
 * arithmetic done by hand or by brute force. The overlap table turns pairs of colliders into world
 * shapes and hands them to the contact test in both orders. The linecast tests send lines through
 * a fixed row of a box, a sphere and a capsule. The last test needs no world: it compares capsule
 * and box contacts with a reference sampled along the capsule's segment.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/physics/physics.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

enum class Kind { Sphere, Box, Capsule };

// One collider and its placement. Build reads only the size fields that belong to the kind, so the
// others may keep their defaults. The helpers below fill it by position, so the order of the
// fields matters.
struct Spec {
    Kind kind;
    Vector3 position;
    Vector3 euler{};
    Vector3 scale = Vector3::one();
    float radius = 0.5f;  // sphere, capsule
    Vector3 size = Vector3::one();
    float height = 2;
    int direction = 1;
    // At 1 no parent object is made at all.
    float parentScale = 1;
};

// The component returned always matches s.kind, which is what lets callers static_cast the result.
Collider* Build(World& world, const Spec& s) {
    Transform* parent = nullptr;
    if (s.parentScale != 1) {
        parent = world.CreateGameObject("Parent")->transform();
        parent->localScale = Vector3::one() * s.parentScale;
    }
    GameObject* go = world.CreateGameObject("Shape", parent);
    go->transform()->SetPosition(s.position);
    go->transform()->SetEulerAngles(s.euler);
    // Scale is set on the object itself and multiplies with the parent's: radius 0.5 under a
    // parent scaled by 2 acts as radius 1.
    go->transform()->localScale = s.scale;
    switch (s.kind) {
        case Kind::Sphere: {
            auto* c = go->AddComponent<SphereCollider>();
            c->radius = s.radius;
            return c;
        }
        case Kind::Box: {
            auto* c = go->AddComponent<BoxCollider>();
            c->size = s.size;
            return c;
        }
        case Kind::Capsule: {
            auto* c = go->AddComponent<CapsuleCollider>();
            c->radius = s.radius;
            c->height = s.height;
            c->direction = s.direction;
            return c;
        }
    }
    // Reached only for a value outside the enumerators, since each case returns.
    return nullptr;
}

Spec Sphere(Vector3 p, float r = 0.5f) { return {Kind::Sphere, p, {}, Vector3::one(), r}; }
Spec Box(Vector3 p, Vector3 euler = {}) { return {Kind::Box, p, euler}; }
Spec Capsule(Vector3 p, float r, float h, int dir) {
    Spec s{Kind::Capsule, p};
    s.radius = r;
    s.height = h;
    s.direction = dir;
    return s;
}
// Takes the description by value, so f edits a copy and a table entry can change one field inline.
template <class F>
Spec With(Spec s, F f) {
    f(s);
    return s;
}

struct OverlapCase {
    const char* name;
    Spec a, b;
    bool overlap;
    // A positive depth is how far the shapes reach into each other, such as 0.5 + 0.5 - 0.9 = 0.1
    // for two spheres.
    float depth;  // checked when overlapping; NAN to skip
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
// raw bytes.
void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class OverlapTest : public test::WorldTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapTest, WorldShapesOverlapAsTheirTransformsPlaceThem) {
    const OverlapCase& c = GetParam();
    Collider* a = Build(world(), c.a);
    Collider* b = Build(world(), c.b);
    // Each pair runs in both orders, because a contact routine may treat its first and second
    // shape differently while the depth must come out the same.
    for (bool swapped : {false, true}) {
        ShapeContact sc;
        bool touching = swapped ? ShapesTouch(b->worldShape(), a->worldShape(), 0, sc)
                                : ShapesTouch(a->worldShape(), b->worldShape(), 0, sc);
        // The depth is tested as well as the result, so shapes that merely touch at depth 0 do not
        // count as overlapping.
        EXPECT_EQ(touching && sc.depth > 0, c.overlap) << (swapped ? "swapped" : "");
        if (c.overlap && !std::isnan(c.depth)) {
            EXPECT_NEAR(sc.depth, c.depth, 0.01f) << (swapped ? "swapped" : "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, OverlapTest,
    ::testing::Values(
        OverlapCase{"SpheresApart", Sphere({0, 0, 0}), Sphere({1.01f, 0, 0}), false, NAN},
        OverlapCase{"SpheresOverlap", Sphere({0, 0, 0}), Sphere({0.9f, 0, 0}), true, 0.1f},
        OverlapCase{"SphereScaledByItsLargestAxis", With(Sphere({0, 0, 0}), [](Spec& s) { s.scale = {1, 3, 1}; }),
                    Sphere({1.8f, 0, 0}), true, 0.2f},
        OverlapCase{"SphereUnderAScaledParent", With(Sphere({0, 0, 0}), [](Spec& s) { s.parentScale = 2; }),
                    Sphere({1.4f, 0, 0}), true, 0.1f},
        OverlapCase{"SphereBesideABoxFace", Box({0, 0, 0}), Sphere({0.75f, 0, 0}, 0.1f), false, NAN},
        OverlapCase{"SphereAgainstARotatedBoxCorner", Box({0, 0, 0}, {0, 45, 0}), Sphere({0.75f, 0, 0}, 0.1f), true,
                    0.057f},
        OverlapCase{"SphereInsideABox", Box({0, 0, 0}), Sphere({0.3f, 0, 0}, 0.1f), true, 0.3f},
        OverlapCase{"CapsuleLiesAlongItsDirection", Capsule({0, 0, 0}, 0.25f, 2, 0), Sphere({0.9f, 0, 0}, 0.1f),
                    true, NAN},
        OverlapCase{"CapsuleIsThinAcross", Capsule({0, 0, 0}, 0.25f, 2, 0), Sphere({0, 0.9f, 0}, 0.1f), false, NAN},
        OverlapCase{"CrossedCapsulesTouch", Capsule({0, 0, 0}, 0.25f, 2, 1), Capsule({0.4f, 0, 0}, 0.25f, 2, 2),
                    true, 0.1f},
        OverlapCase{"CrossedCapsulesApart", Capsule({0, 0, 0}, 0.25f, 2, 1), Capsule({0.6f, 0, 0}, 0.25f, 2, 2),
                    false, NAN},
        OverlapCase{"CapsuleThroughABox", Box({0, 0, 0}), Capsule({0, 0, 0}, 0.1f, 4, 0), true, 0.6f},
        OverlapCase{"CapsuleByABoxEdge", Box({0, 0, 0}), Capsule({0.6f, 0, 0.6f}, 0.2f, 2, 1), true, 0.0586f},
        OverlapCase{"CapsulePastABoxEdge", Box({0, 0, 0}), Capsule({0.7f, 0, 0.7f}, 0.2f, 2, 1), false, NAN},
        OverlapCase{"RotatedBoxesTouch", Box({0, 0, 0}), Box({1.15f, 0, 0}, {0, 45, 0}), true, 0.057f},
        OverlapCase{"RotatedBoxesApart", Box({0, 0, 0}), Box({1.25f, 0, 0}, {0, 45, 0}), false, NAN},
        OverlapCase{"ScaledBox", With(Box({0, 0, 0}), [](Spec& s) { s.scale = {3, 1, 1}; }),
                    Sphere({1.55f, 0, 0}, 0.1f), true, 0.05f}),
    [](const auto& info) { return std::string(info.param.name); });

// A row along z: the box fills 2.5 to 3.5, the sphere 4.5 to 5.5, and the capsule, lying along x,
// 6.5 to 7.5. The distances expected in the tests come from these faces.
class LinecastTest : public test::WorldTest {
protected:
    LinecastTest() {
        box = static_cast<BoxCollider*>(Build(world(), Box({0, 0, 3})));
        sphere = static_cast<SphereCollider*>(Build(world(), Sphere({0, 0, 5})));
        capsule = static_cast<CapsuleCollider*>(Build(world(), Capsule({0, 0, 7}, 0.5f, 2, 0)));
        box->gameObject()->name = "Box";
        sphere->gameObject()->name = "Ball";
        capsule->gameObject()->name = "Bar";
    }
    Physics& physics() { return world().Get<Physics>(); }
    BoxCollider* box;
    SphereCollider* sphere;
    CapsuleCollider* capsule;
};

TEST_F(LinecastTest, TheNearestColliderOnTheLineIsHit) {
    RaycastHit hit;
    ASSERT_TRUE(physics().Linecast({0, 0, 0}, {0, 0, 10}, hit));
    EXPECT_EQ(hit.collider, box);
    EXPECT_EQ(hit.gameObject()->name, "Box");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4);
    EXPECT_NEAR(hit.point.z, 2.5f, 1e-4);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4);

    // From the far end the bar comes first; a line that stops short hits nothing.
    ASSERT_TRUE(physics().Linecast({0, 0, 10}, {0, 0, 0}, hit));
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4);
    EXPECT_FALSE(physics().Linecast({0, 0, 0}, {0, 0, 2.4f}));
    // A line of no length has no direction and must report no hit.
    EXPECT_FALSE(physics().Linecast({0, 0, 0}, {0, 0, 0}));
}

TEST_F(LinecastTest, TriggersLayersDisabledCollidersAndTheStartingColliderAreLeftOutAsAsked) {
    // The veil spans z 0.7 to 1.3, ahead of the box, so it is the first hit until triggers are
    // left out.
    auto* veil = static_cast<SphereCollider*>(Build(world(), Sphere({0, 0, 1}, 0.3f)));
    veil->isTrigger = true;
    RaycastHit hit;
    ASSERT_TRUE(physics().Linecast({0, 0, 0}, {0, 0, 10}, hit));
    EXPECT_EQ(hit.collider, veil);
    ASSERT_TRUE(physics().Linecast({0, 0, 0}, {0, 0, 10}, hit, false));
    EXPECT_EQ(hit.collider, box);

    box->gameObject()->layer = 8;
    // The mask has every bit but 8 set, so the box on layer 8 is passed over and the sphere's near
    // side at 4.5 is hit.
    ASSERT_TRUE(physics().Linecast({0, 0, 0}, {0, 0, 10}, hit, false, ~(1 << 8)));
    EXPECT_EQ(hit.collider, sphere);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4);

    box->enabled = false;
    // No mask is given here, so only the disabled flag can keep the box out.
    ASSERT_TRUE(physics().Linecast({0, 0, 0}, {0, 0, 10}, hit, false));
    EXPECT_EQ(hit.collider, sphere);
    // The box has to be back on, or the next check would pass without testing a start inside it.
    box->enabled = true;

    // Starting inside the box (the eye point inside the fighter's own body).
    ASSERT_TRUE(physics().Linecast({0, 0, 3}, {0, 0, 10}, hit));
    EXPECT_EQ(hit.collider, sphere);
}

TEST_F(LinecastTest, HitsOnACapsulesSideAndCapAndOnARotatedBoxHaveTheirSurfaceNormals) {
    RaycastHit hit;
    ASSERT_TRUE(physics().Linecast({0, -3, 7}, {0, 3, 7}, hit));  // across the bar's middle
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4);
    EXPECT_NEAR(hit.normal.y, -1, 1e-4);
    // Height 2 counts the caps: the segment ends at x = 0.5 and the cap's tip is at x = 1, which
    // is 2 from the start.
    ASSERT_TRUE(physics().Linecast({3, 0, 7}, {0, 0, 7}, hit));  // onto its end cap
    EXPECT_NEAR(hit.distance, 2.0f, 1e-4);
    EXPECT_NEAR(hit.normal.x, 1, 1e-4);

    box->transform()->SetEulerAngles({0, 45, 0});
    ASSERT_TRUE(physics().Linecast({0, 0, 0}, {0, 0, 10}, hit));
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.distance, 3 - std::sqrt(0.5f), 1e-4) << "onto the turned box's edge";
    // The line meets an edge shared by two faces and either face's normal will do, so the sign of
    // x is left open.
    EXPECT_NEAR(std::fabs(hit.normal.x), std::sqrt(0.5f), 1e-3);
    EXPECT_NEAR(hit.normal.z, -std::sqrt(0.5f), 1e-3);
}

// Capsules against boxes, turned and placed every way a fighter meets the canvas, the cage and
// the ring's zones, checked against the gap measured at many points along the capsule's segment.
TEST(CapsuleBoxTest, DepthNormalAndPointMatchTheNearestPointsFoundBySampling) {
    struct Case {
        const char* name;
        Vector3 a, b;
        float radius;
        Vector3 center, euler, half;
        // With the nearest points spread along a stretch, the contact point could lie anywhere on
        // it, so only depth and normal are compared.
        bool stretch = false;  // a whole stretch of the segment is nearest: no one point to check
    };
    // Each row gives the segment's ends, the radius, then the box's centre, angles and half sizes.
    // Equal ends make the capsule a sphere.
    const Case cases[] = {
        {"standing on a floor", {0, 0.3f, 0}, {0, 1.5f, 0}, 0.3f, {0, -0.1f, 0}, {}, {4, 0.1f, 4}},
        {"sunk into a floor", {0.2f, 0.25f, 0.1f}, {0.2f, 1.45f, 0.1f}, 0.3f, {0, -0.1f, 0}, {}, {4, 0.1f, 4}},
        {"beside a wall, along it", {3.7f, 0.3f, 0}, {3.7f, 1.5f, 0}, 0.3f, {4, 1, 0}, {}, {0.05f, 1, 4}, true},
        {"over a wall's top", {3.9f, 1.8f, 0}, {3.9f, 3, 0}, 0.3f, {4, 1, 0}, {}, {0.05f, 1, 4}, true},
        {"slanted past a turned box's edge", {1.2f, -0.4f, 0.3f}, {0.2f, 1.1f, -0.6f}, 0.2f, {0, 0, 0},
         {20, 35, -10}, {0.5f, 0.4f, 0.6f}},
        {"lying across a turned box", {-2, 0.55f, 0.1f}, {2, 0.65f, -0.2f}, 0.25f, {0, 0, 0}, {0, 30, 0},
         {0.5f, 0.5f, 0.5f}},
        {"through a box, nearest a side", {-0.3f, 0.3f, 0}, {2, 0.3f, 0}, 0.1f, {0, 0, 0}, {}, {0.5f, 0.4f, 0.5f}},
        {"through a turned box, oblique", {-1, -0.8f, 0.2f}, {1, 0.7f, -0.1f}, 0.05f, {0, 0, 0}, {10, 50, 5},
         {0.6f, 0.5f, 0.4f}},
        {"a sphere by a corner", {0.7f, 0.6f, 0.7f}, {0.7f, 0.6f, 0.7f}, 0.5f, {0, 0, 0}, {}, {0.5f, 0.5f, 0.5f}},
        {"a sphere inside", {0.1f, -0.2f, 0}, {0.1f, -0.2f, 0}, 0.1f, {0, 0, 0}, {0, 45, 0}, {0.5f, 0.5f, 0.5f}},
        {"apart", {3, 3, 3}, {3, 4, 3}, 0.3f, {0, 0, 0}, {}, {0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        WorldShape capsule = WorldShape::Capsule(c.a, c.b, c.radius);
        WorldShape box = WorldShape::Box(c.center, Quaternion::Euler(c.euler), c.half);
        // The reference: the gap (or, inside, the least room to a face) at 20001 points.
        const Quaternion toLocal = box.rotation.inverse();
        // Gap is minimised and room maximised, hence the opposite infinities; room is negative for
        // points outside the box.
        float bestGap = std::numeric_limits<float>::infinity(), bestRoom = -bestGap;
        Vector3 nearest, nearestBox, deepest;
        for (int i = 0; i <= 20000; ++i) {
            // The longest segment is about 4 long, so samples lie some 0.0002 apart, well within
            // the 1e-3 allowed on depth.
            Vector3 p = toLocal * (c.a + (c.b - c.a) * (static_cast<float>(i) / 20000) - c.center);
            Vector3 q{std::clamp(p.x, -c.half.x, c.half.x), std::clamp(p.y, -c.half.y, c.half.y),
                      std::clamp(p.z, -c.half.z, c.half.z)};
            float gap = (p - q).magnitude();
            // The comma keeps the gap and its two points together, all taken from the same sample.
            if (gap < bestGap) bestGap = gap, nearest = p, nearestBox = q;
            float room = std::min({c.half.x - std::fabs(p.x), c.half.y - std::fabs(p.y), c.half.z - std::fabs(p.z)});
            if (room > bestRoom) bestRoom = room, deepest = p;
        }
        // Once the segment enters the box the gap is zero and gives no direction, so the room to
        // the nearest face takes over.
        const bool inside = bestGap < 1e-4f;
        // For the sphere inside, the deepest point is 0.2 below the centre of a 0.5 half box: room
        // 0.3, plus radius 0.1, gives depth 0.4.
        const float depth = inside ? c.radius + bestRoom : c.radius - bestGap;
        for (bool swapped : {false, true}) {
            ShapeContact sc;
            // The 0.5 margin also reports shapes up to 0.5 apart, with a negative depth;
            // ShapesOverlap below has no such margin.
            bool touching = swapped ? ShapesTouch(box, capsule, 0.5f, sc) : ShapesTouch(capsule, box, 0.5f, sc);
            SCOPED_TRACE(std::string(c.name) + (swapped ? ", swapped" : ""));
            ASSERT_EQ(touching, depth > -0.5f);
            EXPECT_EQ(swapped ? ShapesOverlap(box, capsule) : ShapesOverlap(capsule, box), depth > 0);
            if (!touching) continue;
            EXPECT_NEAR(sc.depth, depth, 1e-3f);
            // The reported normal points from the second shape towards the first, so the swapped
            // call has to be negated.
            Vector3 normal = swapped ? -sc.normal : sc.normal;  // from the box towards the capsule
            EXPECT_NEAR(normal.magnitude(), 1, 1e-4f);
            if (!inside) {
                Vector3 expected = (box.rotation * (nearest - nearestBox)).normalized();
                EXPECT_GT(Vector3::Dot(normal, expected), 0.999f);
                // The contact point is expected on the box's surface, in world space, whichever
                // shape comes first.
                Vector3 onBox = box.rotation * nearestBox + c.center;
                if (!c.stretch) {
                    EXPECT_LT((sc.point - onBox).magnitude(), 2e-3f);
                }
            } else {
                // Out through the face nearest the deepest point (where two are as near, either).
                const float at[3] = {deepest.x, deepest.y, deepest.z}, half[3] = {c.half.x, c.half.y, c.half.z};
                bool throughNearest = false;
                for (int i = 0; i < 3; ++i) {
                    // Only faces as near as the best one, within 1e-3, are accepted as the way
                    // out.
                    if (half[i] - std::fabs(at[i]) > bestRoom + 1e-3f) continue;
                    Vector3 face;
                    (i == 0 ? face.x : i == 1 ? face.y : face.z) = at[i] >= 0 ? 1.0f : -1.0f;
                    throughNearest |= Vector3::Dot(normal, box.rotation * face) > 0.999f;
                }
                EXPECT_TRUE(throughNearest);
            }
        }
    }
}

}  // namespace
}  // namespace mma
