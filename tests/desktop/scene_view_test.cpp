// What the window would draw of a scene, checked without a display: the fighter's shapes follow
// its bones and dressing, the camera on top is the one used, and objects that go are let go.
#include <cmath>
#include <string>

#include "foundation/fighter_model.h"
#include "platform/desktop/scene_view.h"
#include "platform/media/camera.h"
#include "platform/media/light.h"
#include "platform/media/material.h"
#include "platform/media/mesh.h"
#include "platform/media/skinned_mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

using desktop::SceneFrame;
using desktop::SceneView;
using desktop::Shape;

// Builds small worlds by hand, has a SceneView turn them into a SceneFrame at 1280 x 720 and
// compares the shape lists, camera and lights in it with expected numbers. Instances are read by
// shape index, and their places and sizes come from their model matrices. One view and one frame
// serve a whole test, so a second Build shows what the view keeps or drops between frames. Values
// from an earlier build have to be copied or checked before the next one, because Build refills
// the same frame.
constexpr int kSphere = static_cast<int>(Shape::Sphere);
constexpr int kCylinder = static_cast<int>(Shape::Cylinder);
constexpr int kBox = static_cast<int>(Shape::Box);

class SceneViewTest : public test::WorldTest {
protected:
    // An empty registered scene gives the tests a known start, and a test can load it again to
    // clear the world. The camera made here belongs to that scene, so such a load takes it away
    // too.
    void SetUp() override {
        world().RegisterScene("Blank", [](World&) {});
        LoadSceneNow("Blank");
        GameObject* cam = world().CreateGameObject("Cam");
        cam->transform()->SetPosition({0, 1.5f, -4});
        cam->AddComponent<Camera>();
    }
    // A fighter body in the game's own bone structure, every bone at the root as the content has it.
    GameObject* MakeFighter(const std::string& name, Vector3 at) {
        GameObject* root = world().CreateGameObject(name);
        root->transform()->SetPosition(at);
        // Filled in the order of kModelBones, so a bone's parent has to be listed before it: at()
        // throws std::out_of_range for a parent not yet made. A bone with an empty parent hangs on
        // the fighter's root.
        std::map<std::string_view, Transform*> bones;
        for (const ModelBone& b : kModelBones) {
            Transform* parent = b.parent.empty() ? root->transform() : bones.at(b.parent);
            bones[b.name] = world().CreateGameObject(std::string(b.name), parent)->transform();
        }
        // Points at the mesh of the fighter made last; with two fighters the first one's is no
        // longer reachable through it.
        body = world().CreateGameObject("Mesh", root->transform())->AddComponent<SkinnedMeshRenderer>();
        return root;
    }
    // Walks the hierarchy depth first with its own stack, starting at the root itself, and gives
    // the first object of that name, or null. Callers use the result unchecked, so a misspelt bone
    // name crashes the test instead of failing a check.
    Transform* Bone(GameObject* root, const std::string& name) {
        std::vector<Transform*> todo{root->transform()};
        while (!todo.empty()) {
            Transform* t = todo.back();
            todo.pop_back();
            if (t->gameObject()->name == name) return t;
            for (Transform* c : t->children()) todo.push_back(c);
        }
        return nullptr;
    }
    SceneFrame& Build() {
        view->Build(1280, 720, frame);
        return frame;
    }
    static bool HasColor(const SceneFrame& f, Color c) {
        // Looks at spheres alone and leaves alpha out; 1e-4 is well under one step of an 8-bit
        // channel (1/255 is about 0.004).
        for (const auto& s : f.opaque[kSphere])
            if (std::fabs(s.color[0] - c.r) < 1e-4f && std::fabs(s.color[1] - c.g) < 1e-4f &&
                std::fabs(s.color[2] - c.b) < 1e-4f)
                return true;
        return false;
    }

    std::unique_ptr<SceneView> view = std::make_unique<SceneView>(world());
    SceneFrame frame;
    SkinnedMeshRenderer* body = nullptr;
};

TEST_F(SceneViewTest, AFighterStandsFromItsFeetToItsHeadAtItsPlace) {
    MakeFighter("Player1", {2, 1.01f, 0});
    SceneFrame& f = Build();
    ASSERT_EQ(view->rigCount(), 1);
    ASSERT_FALSE(f.opaque[kCylinder].empty());
    float low = 1e9f, high = -1e9f, minX = 1e9f, maxX = -1e9f;
    for (const auto& s : f.opaque[kSphere]) {
        // The matrix applied to the origin gives the sphere's centre, so the limits below are of
        // centres and leave the radii out.
        const Vector3 c = s.model.Point({});
        low = std::min(low, c.y), high = std::max(high, c.y);
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
    }
    // A standing body about 1.8 high with its feet on the canvas, around its root.
    EXPECT_NEAR(low, 0.05f, 0.1f);
    EXPECT_NEAR(high, 1.72f, 0.12f);
    EXPECT_GT(minX, 1.5f);
    EXPECT_LT(maxX, 2.5f);
    EXPECT_TRUE(f.hasCamera);
}

TEST_F(SceneViewTest, ATurnedShoulderMovesTheGlove) {
    GameObject* fighter = MakeFighter("Player1", {0, 1.01f, 0});
    auto gloveHeights = [&] {
        float top = -1e9f;
        // A glove is told from the other spheres by its size, 0.075 as the first matrix element.
        // If none matched, both readings would be -1e9, the added 0.3 would vanish in float
        // rounding and the final check would fail.
        for (const auto& s : Build().opaque[kSphere])
            if (std::fabs(s.model.m[0] - 0.075f) < 1e-4f) top = std::max(top, s.model.Point({}).y);
        return top;
    };
    const float guard = gloveHeights();
    // The upper arm turned over and the elbow opened again: the arm points up, the glove over the head.
    Bone(fighter, "Bip001 R UpperArm")->localRotation = Quaternion::Euler(0, 0, 180);
    Bone(fighter, "Bip001 R Forearm")->localRotation = Quaternion::Euler(0, 0, 180);
    EXPECT_GT(gloveHeights(), guard + 0.3f);
}

TEST_F(SceneViewTest, TheDressingsTexturesColourSkinGlovesAndShorts) {
    MakeFighter("Player1", {0, 1.01f, 0});
    Material skin, gloves;
    Texture skinTex, gloveTex;
    skinTex.name = "Skin12";
    gloveTex.name = "Red Gloves";
    skin.SetTexture("_DiffuseBase", &skinTex);
    gloves.SetMainTexture(&gloveTex);
    body->SetSharedMaterials({&skin, &gloves});
    SceneFrame& f = Build();
    EXPECT_TRUE(HasColor(f, SceneView::ColorOfName("Red Gloves", {})));
    EXPECT_TRUE(HasColor(f, SceneView::ColorOfName("Skin12", {})));
    // Re-dressed between frames: the next frame shows it.
    gloveTex.name = "Blue Gloves";
    Texture blue;
    blue.name = "Blue Gloves";
    gloves.SetMainTexture(&blue);
    EXPECT_TRUE(HasColor(Build(), SceneView::ColorOfName("Blue Gloves", {})));
}

TEST_F(SceneViewTest, BlendShapesWidenTheBody) {
    MakeFighter("Player1", {0, 1.01f, 0});
    Mesh mesh;
    mesh.blendShapeCount = 7;
    body->SetSharedMesh(&mesh);
    auto widest = [&] {
        float r = 0;
        for (const auto& s : Build().opaque[kSphere]) r = std::max(r, s.model.m[0]);
        return r;
    };
    const float slim = widest();
    body->SetBlendShapeWeight(2, 100);  // fat
    EXPECT_GT(widest(), slim * 1.3f);
}

TEST_F(SceneViewTest, NamesGiveTheirColourWordsAndSkinTones) {
    struct Case {
        const char* name;
        Color expected;
    } cases[] = {{"Black Gloves", {0.07f, 0.07f, 0.08f, 1}},
                 {"Thai Red Wraps", {0.80f, 0.09f, 0.09f, 1}},
                 {"Gold Shorts", {0.88f, 0.70f, 0.18f, 1}},
                 {"Skin1", {0.96f, 0.80f, 0.69f, 1}}};
    for (const Case& c : cases) EXPECT_EQ(SceneView::ColorOfName(c.name, {}), c.expected) << c.name;
    // A name without a colour word is steady and not the fallback; an empty one is the fallback.
    const Color fallback{0.5f, 0.5f, 0.5f, 1};
    EXPECT_EQ(SceneView::ColorOfName("Striped", fallback), SceneView::ColorOfName("Striped", fallback));
    EXPECT_NE(SceneView::ColorOfName("Striped", fallback), SceneView::ColorOfName("Flag", fallback));
    EXPECT_EQ(SceneView::ColorOfName("", fallback), fallback);
    // Darker skins have higher numbers.
    EXPECT_GT(SceneView::ColorOfName("Skin2", {}).r, SceneView::ColorOfName("Skin11", {}).r);
}

TEST_F(SceneViewTest, TheCameraOnTopIsUsedAndALightAsTheSceneSetsIt) {
    GameObject* high = world().CreateGameObject("High");
    high->transform()->SetPosition({0, 10, 0});
    high->AddComponent<Camera>()->depth = 5;
    GameObject* sun = world().CreateGameObject("Sun");
    auto* light = sun->AddComponent<Light>();
    light->color = {1, 0.5f, 0, 1};
    light->intensity = 2;
    SceneFrame& f = Build();
    EXPECT_EQ(f.cameraPosition, Vector3(0, 10, 0));
    ASSERT_EQ(f.lights.size(), 1u);
    // The light's colour arrives multiplied by its intensity, 1 x 2 = 2 and 0.5 x 2 = 1, and is
    // not cut off at 1.
    EXPECT_FLOAT_EQ(f.lights[0].color[0], 2);
    EXPECT_FLOAT_EQ(f.lights[0].color[1], 1);
    // The top camera switched off: the other one again; the light off: none.
    high->GetComponent<Camera>()->enabled = false;
    light->enabled = false;
    SceneFrame& g = Build();
    EXPECT_EQ(g.cameraPosition, Vector3(0, 1.5f, -4));
    EXPECT_TRUE(g.lights.empty());
}

TEST_F(SceneViewTest, SolidBoxesAreDrawnTriggersAreNotAndWallsSeeThrough) {
    auto* floor = world().CreateGameObject("Floor")->AddComponent<BoxCollider>();
    floor->size = {8, 0.2f, 8};
    world().CreateGameObject("Zone")->AddComponent<BoxCollider>()->isTrigger = true;
    world().CreateGameObject("CageWall1")->AddComponent<BoxCollider>();
    SceneFrame& f = Build();
    // Counts solid colliders, not drawn boxes: floor and wall make 2, while the lists below hold 1
    // translucent and 4 opaque boxes.
    EXPECT_EQ(view->boxCount(), 2);
    EXPECT_EQ(f.translucent[kBox].size(), 1u);
    EXPECT_LT(f.translucent[kBox][0].color[3], 1.0f);
    // The floor, the hall's ground under it, and the wall's rail and skirt.
    EXPECT_EQ(f.opaque[kBox].size(), 4u);
}

TEST_F(SceneViewTest, AFighterDestroyedOrHiddenIsNoLongerDrawn) {
    GameObject* a = MakeFighter("Player1", {0, 1.01f, 0});
    GameObject* b = MakeFighter("Player2", {0, 1.01f, 2});
    // Copied as a number before the frame is rebuilt. Both fighters have the same bones and no
    // dressing, so hiding one leaves exactly half.
    const std::size_t both = Build().opaque[kSphere].size();
    b->SetActive(false);
    EXPECT_EQ(Build().opaque[kSphere].size(), both / 2);
    world().Destroy(a);
    Frames(1);
    Build();
    EXPECT_TRUE(Build().opaque[kSphere].empty());
    // The destroyed fighter's rig is gone, but the hidden one keeps its rig although it adds no
    // shapes.
    EXPECT_EQ(view->rigCount(), 1);
}

TEST_F(SceneViewTest, ASceneLoadFindsTheNewScenesObjects) {
    MakeFighter("Player1", {0, 1.01f, 0});
    Build();
    ASSERT_EQ(view->rigCount(), 1);
    LoadSceneNow("Blank");
    Build();
    EXPECT_EQ(view->rigCount(), 0);
    // The camera from SetUp went with the old scene; the flag has to be cleared in the reused
    // frame, not left over from the build before.
    EXPECT_FALSE(frame.hasCamera);
}

}  // namespace
}  // namespace mma
