/*
 * Tests the developer components: a frame-rate label, a reset of the saved game, a gold giver that
 * also lists unused textures, an orbit camera, an image filter and a mesh combiner. A test usually
 * adds the component to a new object, steps the world so that it starts, and reads its public
 * fields or the stores it writes. Where stored data must outlast a start, Reopen gives a new world
 * over the same stores. The last two tests check where the tools appear: the developer setting
 * brings the console and the frame rate into scenes, and without it the listed scenes hold no
 * console and nothing that alters the save.
 */
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/create_new_player.h"
#include "foundation/fighter_record.h"
#include "foundation/ownership_list.h"
#include "platform/core/resources.h"
#include "platform/input/input.h"
#include "platform/media/mesh_filter.h"
#include "platform/physics/physics.h"
#include "platform/reflect/reflect.h"
#include "platform/store/plain_prefs.h"
#include "platform/store/prefs_store.h"
#include "platform/store/save_store.h"
#include "platform/ui/text.h"
#include "tests/support/world_fixture.h"
#include "tools/add_gold.h"
#include "tools/developer_tools.h"
#include "tools/hudfps.h"
#include "tools/image_filter.h"
#include "tools/mesh_combiner.h"
#include "tools/quenmira_debug_console.h"
#include "tools/reset_save_store.h"
#include "tools/test_cam_c.h"

namespace mma {
namespace {

bool SameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// ---- HUDFPS ----

class HudFpsTest : public test::WorldTest {
protected:
    HudFpsTest() {
        GameObject* go = world().CreateGameObject("FPS");
        label = go->AddComponent<Text>();
        hud = go->AddComponent<HUDFPS>();
    }
    Text* label;
    HUDFPS* hud;
};

TEST_F(HudFpsTest, ShowsTheRateOfRealFramesTimesTheTimeScaleInItsColour) {
    struct Case {
        float fps;
        float timeScale;
        const char* text;
        Color color;
    };
    // The rate shown is fps times timeScale, so 60 at half speed reads 30 and a stopped game reads
    // 0. The cases put 8 in red, 20 in yellow and 60 in green. Color::clear() marks the case whose
    // colour is not checked.
    const Case cases[] = {
        {20, 1, "20.00 FPS", Color::yellow()}, {8, 1, "8.00 FPS", Color::red()},
        {60, 1, "60.00 FPS", Color::green()},  {60, 0.5f, "30.00 FPS", Color::clear()},
        {60, 0, "0.00 FPS", Color::red()},
    };
    for (const Case& c : cases) {
        World& w = Reopen();
        GameObject* go = w.CreateGameObject("FPS");
        Text* text = go->AddComponent<Text>();
        go->AddComponent<HUDFPS>();
        w.time().timeScale = c.timeScale;
        // 0.6 seconds lets one half-second measurement finish, even at 8 frames a second. The time
        // counted has to be real time, or a scale of 0 would never complete a measurement.
        w.RunFor(0.6f, 1.0f / c.fps);
        EXPECT_EQ(text->text, c.text) << c.fps << " x " << c.timeScale;
        // 0.5 / (1/60) is a hair under 30 in floats: either colour is right at the boundary.
        if (c.color.a > 0) {
            EXPECT_TRUE(SameColor(text->color, c.color)) << c.text;
        }
    }
}

TEST_F(HudFpsTest, TheTextChangesAtMostOnceASecondAndTheColourEveryHalfSecond) {
    // Frame times that floats hold exactly, so the half seconds end on a frame.
    world().RunFor(0.5f, 1.0f / 64);
    EXPECT_EQ(label->text, "64.00 FPS");
    EXPECT_TRUE(SameColor(label->color, Color::green()));
    // After 32 frames at 64 a second come 8 at 16 a second. The colour follows at 1.0 s, but the
    // text, last set at 0.5 s, has to wait until 1.5 s.
    world().RunFor(0.5f, 1.0f / 16);
    EXPECT_EQ(label->text, "64.00 FPS") << "half a second later the text waits";
    EXPECT_TRUE(SameColor(label->color, Color::yellow())) << "the colour does not";
    world().RunFor(0.5f, 1.0f / 16);
    EXPECT_EQ(label->text, "16.00 FPS");

    // Rates that change every second: the text follows, never sooner than a second apart.
    std::vector<float> changes;
    std::string last = label->text;
    for (int half = 0; half < 8; ++half) {
        // Two half seconds at 60 frames a second alternate with two at 20, so the rate changes
        // once a second over four seconds.
        const float dt = (half / 2) % 2 == 0 ? 1.0f / 60 : 1.0f / 20;
        // The small margin keeps rounding in the sum of dt from adding a frame to the half second.
        for (float t = 0; t < 0.5f - 1e-4f; t += dt) {
            world().Step(dt);
            if (label->text != last) {
                changes.push_back(world().time().unscaledTime);
                last = label->text;
            }
        }
    }
    // Three changes give two gaps; with fewer than two changes the loop below would check nothing.
    // The 0.05 allowed under a second is one frame at 20 a second.
    ASSERT_GE(changes.size(), 3u);
    for (std::size_t i = 1; i < changes.size(); ++i) EXPECT_GE(changes[i] - changes[i - 1], 0.95f);
}

TEST_F(HudFpsTest, AFrameWithoutTimeCountsNothing) {
    // A rate taken from a frame of no length would divide by zero, and one infinite value in the
    // sum would spoil the average shown later.
    world().Step(0);
    EXPECT_EQ(hud->frames, 0);
    EXPECT_TRUE(std::isfinite(hud->accum));
    world().RunFor(0.6f);
    EXPECT_EQ(label->text, "60.00 FPS");
}

// ---- ResetSaveStore and AddGold ----

class StoredStateTest : public test::WorldTest {
protected:
    // No step follows: the component does its work as it is added, and the tests look for the new
    // player's files right away.
    void FirstStart(World& w) { w.CreateGameObject("NewPlayer")->AddComponent<CreateNewPlayer>(); }
    // Adds the component by its registered name, then runs a frame so that it starts. A failed
    // ASSERT leaves this helper and not the test, which goes on with its next line.
    void Start(World& w, const char* typeName) {
        ASSERT_NE(Reflect::AddComponent(*w.CreateGameObject(typeName), typeName), nullptr);
        w.Step(1.0f / 60);
    }
};

TEST_F(StoredStateTest, ResetSaveStoreWipesTheGameButKeepsThePlainKeys) {
    FirstStart(world());
    auto& prefs = world().Get<PrefsStore>();
    auto& saves = world().Get<SaveStore>();
    ASSERT_TRUE(saves.Exists(FighterRecord::File(FighterRecord::kLightweightSlot)));
    const char* currencies[] = {"Gold", "Silver", "AbillityPoints", "TrainingTickets", "Boosts", "PermanentBoosts",
                                "MultiplayerAbillityPoints"};
    for (const char* key : currencies) prefs.SetInt(key, 500);
    // The key names a file and, after the question mark, a tag; the check below asks for the file
    // alone.
    saves.SaveInt("Current_GameMode.txt?tag=Stage", 3);
    world().Get<PlainPrefs>().SetString("MenuScene", "MainMenu");
    world().Get<PlainPrefs>().SetString("CountryCode", "FI");

    Start(world(), "ResetSaveStore");
    for (const char* key : currencies) EXPECT_EQ(prefs.GetInt(key), 0) << key;
    EXPECT_FALSE(prefs.HasKey("VeryFirstTime"));
    EXPECT_FALSE(saves.Exists(std::string(OwnershipList::kFighters)));
    EXPECT_FALSE(saves.Exists(FighterRecord::File(FighterRecord::kLightweightSlot)));
    EXPECT_FALSE(saves.Exists("Current_GameMode.txt"));
    EXPECT_EQ(world().Get<PlainPrefs>().GetString("MenuScene"), "MainMenu");
    EXPECT_EQ(world().Get<PlainPrefs>().GetString("CountryCode"), "FI");

    // The next start of the game is a first start again.
    World& next = Reopen();
    FirstStart(next);
    EXPECT_EQ(next.Get<PrefsStore>().GetInt("VeryFirstTime"), 1);
    EXPECT_EQ(next.Get<PrefsStore>().GetString("Current_Career_Fighter"), "My_LW_Fighter");
    EXPECT_TRUE(next.Get<SaveStore>().Exists(FighterRecord::File(FighterRecord::kLightweightSlot)));
    EXPECT_TRUE(OwnershipList::Owns(next, OwnershipList::kFighters, FighterRecord::kLightweightSlot));
}

TEST_F(StoredStateTest, AddGoldPaysOnEveryStartAndItsButtonPays150) {
    world().Get<PrefsStore>().SetInt("Gold", 7);
    Start(world(), "AddGold");
    EXPECT_EQ(world().Debug().Count("3.123123"), 2u);
    World& again = Reopen();
    Start(again, "AddGold");
    // The two starts together add 100 to each currency: Silver goes from nothing to 100 and Gold
    // from 7 to 107. The button then adds 150 to Gold and leaves Silver alone, which gives 257 and
    // 100.
    EXPECT_EQ(again.Get<PrefsStore>().GetInt("Silver"), 100);
    EXPECT_EQ(again.Get<PrefsStore>().GetInt("Gold"), 107);
    auto* add = again.FindObjectOfType<AddGold>();
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(Reflect::Invoke(*add, "AddGoldFunc", {}), CallResult::Called);
    EXPECT_EQ(again.Get<PrefsStore>().GetInt("Gold"), 257);
    EXPECT_EQ(again.Get<PrefsStore>().GetInt("Silver"), 100);

    // The stock roster uses three of the four normal maps.
    EXPECT_EQ(add->TextureName,
              (std::vector<std::string>{"Body normal 1", "Body normal 2", "Body normal 3", "Body normal 4"}));
    EXPECT_EQ(add->usedTextures.size(), again.Get<Resources>().Names("Fighters").size());
    EXPECT_EQ(add->unused, (std::vector<std::string>{"Body normal 3"}));
}

TEST(AddGoldAudit, UnusedNormalMapsFollowTheTexturesOrder) {
    // Both folders are declared before the world, so they are destroyed after it and stay in place
    // while it uses them.
    test::TempFolder content, data;
    auto write = [&](const std::string& file, const std::string& text) {
        std::filesystem::create_directories((content.path() / file).parent_path());
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the world reads it.
        std::ofstream(content.path() / file) << text;
    };
    // Neither list is in alphabetical order. Sorting would turn the unused maps into N2, N4, and
    // going through the fighters as A, B would give N3, N1, so the checks below catch either.
    write("Normalmap/index.json",
          R"([{"name": "N4", "kind": "texture"}, {"name": "N1", "kind": "texture"},
              {"name": "N3", "kind": "texture"}, {"name": "N2", "kind": "texture"}])");
    write("Fighters/index.json", R"(["B", "A"])");
    write("Fighters/A.json", R"({"prefab": "Fighter", "Name": "A", "NormalMap_Name": "N3"})");
    write("Fighters/B.json", R"({"prefab": "Fighter", "Name": "B", "NormalMap_Name": "N1"})");
    Settings settings = test::TestSettings(data.path());
    settings.contentFolder = content.path();
    World world(settings);
    auto* add = world.CreateGameObject("AddGold")->AddComponent<AddGold>();
    world.Step(1.0f / 60);
    EXPECT_EQ(add->usedTextures, (std::vector<std::string>{"N1", "N3"})) << "roster order";
    EXPECT_EQ(add->unused, (std::vector<std::string>{"N4", "N2"}));
    EXPECT_EQ(add->AllFighters.size(), 2u);
}

// ---- TestCamC ----

class TestCamTest : public test::WorldTest {
protected:
    TestCamTest() {
        target = world().CreateGameObject("Fighter")->transform();
        target->SetEulerAngles({0, 180, 0});
        cam = world().CreateGameObject("Camera")->AddComponent<TestCamC>();
        cam->target = target;
        world().Step(1.0f / 60);
    }
    Input& input() { return world().Get<Input>(); }
    Transform* target;
    TestCamC* cam;
};

TEST_F(TestCamTest, WalkingBackwardsKeepsTheYawAndWalkingOnSwingsItBehind) {
    EXPECT_FLOAT_EQ(cam->x, 10);
    EXPECT_FLOAT_EQ(cam->y, 8);
    input().SetAxis("Vertical", -1);
    world().RunFor(1);
    EXPECT_FLOAT_EQ(cam->x, 10) << "backwards only: no swing";
    input().SetAxis("Vertical", 1);
    world().RunFor(3);
    // The yaw starts at 10 and may approach 180 by turning either way, 180 and -180 being the same
    // direction, so the size of the angle is checked without its sign.
    EXPECT_GT(std::fabs(cam->x), 100) << "forwards: towards the target's yaw of 180";
    input().SetAxis("Vertical", 0);
    input().SetAxis("Horizontal", 0);
    const float yaw = cam->x;
    world().RunFor(1);
    EXPECT_FLOAT_EQ(cam->x, yaw);
}

TEST_F(TestCamTest, OrbitsAtItsDistanceAboveTheTargetAndZoomsWithinItsLimits) {
    const Quaternion rotation = Quaternion::Euler(cam->y, cam->x, 0);
    const Vector3 expected = target->position() - rotation * Vector3::forward() * cam->distance + Vector3{0, 2, 0};
    EXPECT_NEAR(Vector3::Distance(cam->transform()->position(), expected), 0, 1e-4f);
    input().SetAxis("Mouse ScrollWheel", -10);
    // Two seconds at a strong scroll value are meant to carry the distance up to its limit, so the
    // exact equality shows that it is clamped there.
    world().RunFor(2);
    EXPECT_FLOAT_EQ(cam->distance, cam->maxDistance);
    input().SetAxis("Mouse ScrollWheel", 10);
    world().RunFor(2);
    EXPECT_FLOAT_EQ(cam->distance, cam->minDistance);
    // With the right button the mouse turns it; the pitch stays within its limits.
    input().SetAxis("Mouse ScrollWheel", 0);
    input().PressKey(KeyCode::Mouse1);
    input().SetAxis("Mouse Y", -10);
    world().RunFor(1);
    EXPECT_FLOAT_EQ(cam->y, cam->yMaxLimit);
}

TEST_F(TestCamTest, AWallBetweenTheTargetAndTheCameraMovesTheCamera) {
    cam->x = 0;
    cam->y = 0;  // straight behind the target, looking along +z
    GameObject* wall = world().CreateGameObject("Wall");
    // The wall is 0.2 thick, so it spans z from -1.6 to -1.4, on the side where the camera stands.
    // With a height of 4 around y 2 it reaches from 0 to 4 and so crosses the height of the eye.
    wall->transform()->SetPosition({0, 2, -1.5f});
    wall->AddComponent<BoxCollider>()->size = {4, 4, 0.2f};
    world().Step(1.0f / 60);
    ASSERT_TRUE(cam->hit.collider);
    const Vector3 eye{0, 2, 0};
    const Vector3 p = cam->hit.point;
    const float d = Vector3::Distance(eye, {p.x, p.y - 5.5f, p.z});
    EXPECT_NEAR(cam->transform()->position().z, -(d - 1), 1e-3f);
}

// ---- ImageFilter ----

TEST_F(StoredStateTest, TheImageFilterSetsItsShaderPropertiesForEveryImage) {
    auto* filter = world().CreateGameObject("Camera")->AddComponent<ImageFilter>();
    // These values reach the shader changed: a hue of 90 degrees as its cosine 0 and sine 1, a
    // contrast of 0.5 as 1.5, a saturation of -1 as 0, and a brightness of 0.2 as its half, 0.1.
    filter->Hue = 90;
    filter->Contrast = 0.5f;
    filter->Brightness = 0.2f;
    filter->Saturation = -1;
    filter->Shader = "Hidden/ImageFilter";
    world().Step(1.0f / 60);
    Material* m = filter->OnRenderImage(nullptr, nullptr);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->shader, "Hidden/ImageFilter");
    EXPECT_NEAR(m->GetFloat(ImageFilter::kHueCos), 0, 1e-6f);
    EXPECT_FLOAT_EQ(m->GetFloat(ImageFilter::kHueSin), 1);
    // 1 / sqrt(3) in each channel is the unit vector along the grey axis, around which the hue
    // turns.
    EXPECT_EQ(m->GetVector(ImageFilter::kHueVector), (ShaderVector{0.57735f, 0.57735f, 0.57735f, 0}));
    EXPECT_FLOAT_EQ(m->GetFloat(ImageFilter::kContrast), 1.5f);
    EXPECT_FLOAT_EQ(m->GetFloat(ImageFilter::kBrightness), 0.1f);
    EXPECT_FLOAT_EQ(m->GetFloat(ImageFilter::kSaturation), 0);
    EXPECT_EQ(m->GetVector(ImageFilter::kScrRes), (ShaderVector{1.0f / 1920, 1.0f / 1080, 0, 0}));
    // Saturation 0 leaves grey: every channel the pixel's luminance, then contrast and brightness.
    Color grey = ImageFilter::FilterPixel({1, 0, 0, 0.5f}, *m);
    EXPECT_NEAR(grey.r, grey.g, 1e-5f);
    EXPECT_NEAR(grey.g, grey.b, 1e-5f);
    EXPECT_FLOAT_EQ(grey.a, 0.5f);

    auto* plain = world().CreateGameObject("Plain")->AddComponent<ImageFilter>();
    world().Step(1.0f / 60);
    EXPECT_EQ(plain->OnRenderImage(nullptr, nullptr), nullptr) << "no shader: the image is copied unchanged";
}

TEST_F(StoredStateTest, TheFilterAtItsDefaultsLeavesPixelsAsTheyAre) {
    auto* filter = world().CreateGameObject("Camera")->AddComponent<ImageFilter>();
    filter->Shader = "Hidden/ImageFilter";
    world().Step(1.0f / 60);
    Material* m = filter->OnRenderImage(nullptr, nullptr);
    ASSERT_NE(m, nullptr);
    Color c = ImageFilter::FilterPixel({0.2f, 0.5f, 0.9f, 1}, *m);
    EXPECT_NEAR(c.r, 0.2f, 1e-5f);
    EXPECT_NEAR(c.g, 0.5f, 1e-5f);
    EXPECT_NEAR(c.b, 0.9f, 1e-5f);
    // Changed after the component has started, so the second call of OnRenderImage must write the
    // new hue to the material.
    filter->Hue = 120;  // a third of a turn takes red to green
    m = filter->OnRenderImage(nullptr, nullptr);
    Color turned = ImageFilter::FilterPixel({1, 0, 0, 1}, *m);
    EXPECT_NEAR(turned.r, 0, 1e-4f);
    EXPECT_NEAR(turned.g, 1, 1e-4f);
    EXPECT_NEAR(turned.b, 0, 1e-4f);
}

// ---- MeshCombiner ----

TEST_F(StoredStateTest, TheMeshCombinerSumsTheSourcesAndHidesThem) {
    // Owns the meshes for the length of the test. The filters are given plain pointers to them,
    // which stay valid as the vector grows, because the Mesh objects themselves do not move.
    std::vector<std::unique_ptr<Mesh>> meshes;
    GameObject* combined = world().CreateGameObject("Combined");
    auto* own = combined->AddComponent<MeshFilter>();
    auto* combiner = combined->AddComponent<MeshCombiner>();
    std::vector<GameObject*> sources;
    for (int count : {24, 100, 6}) {
        meshes.push_back(std::make_unique<Mesh>());
        meshes.back()->vertexCount = count;
        GameObject* go = world().CreateGameObject("Part" + std::to_string(count));
        // A different position for each part shows that its own transform is used: the part at x
        // 100 must take the point (1, 2, 3) to (101, 2, 3).
        go->transform()->SetPosition({static_cast<float>(count), 0, 0});
        auto* filter = go->AddComponent<MeshFilter>();
        filter->sharedMesh = meshes.back().get();
        combiner->meshFilters.emplace_back(filter);
        sources.push_back(go);
    }
    // Two entries that offer no mesh, one destroyed and one null, must be passed over. The three
    // real parts remain, with 24 + 100 + 6 = 130 vertices.
    GameObject* gone = world().CreateGameObject("Gone");
    combiner->meshFilters.emplace_back(gone->AddComponent<MeshFilter>());
    world().Destroy(gone);
    combiner->meshFilters.emplace_back(nullptr);
    world().Step(1.0f / 60);
    world().Step(1.0f / 60);

    ASSERT_NE(combiner->combinedMesh(), nullptr);
    EXPECT_EQ(own->sharedMesh.get(), combiner->combinedMesh());
    EXPECT_EQ(own->sharedMesh->vertexCount, 130);
    EXPECT_EQ(own->sharedMesh->subMeshCount, 1);
    // An ASSERT, because the next line indexes the list. Entry 1 is the part with 100 vertices, so
    // the order of meshFilters is kept.
    ASSERT_EQ(combiner->combine.size(), 3u);
    EXPECT_EQ(combiner->combine[1].transform.MultiplyPoint({1, 2, 3}), (Vector3{101, 2, 3}));
    for (GameObject* go : sources) EXPECT_FALSE(go->activeSelf()) << go->name;
    EXPECT_TRUE(combined->activeSelf());
}

// ---- kept out of the game ----

TEST_F(StoredStateTest, TheDeveloperSettingAddsTheConsoleAndTheFrameRateToEveryScene) {
    // The fixture's settings leave the developer flag off, so the call must return null and create
    // no console.
    EXPECT_EQ(AddDeveloperTools(world()), nullptr) << "not without --dev";
    EXPECT_EQ(QuenmiraDebugConsole::s_Instance(world()), nullptr);

    CommandLine cl = ParseCommandLine({"--dev", "--quiet"});
    ASSERT_EQ(cl.error, "");
    ASSERT_TRUE(cl.settings.developer);
    nextSettings().developer = true;
    World& w = Reopen();
    HUDFPS* fps = AddDeveloperTools(w);
    ASSERT_NE(fps, nullptr);
    EXPECT_EQ(AddDeveloperTools(w), fps) << "made once";
    ASSERT_NE(QuenmiraDebugConsole::s_Instance(w), nullptr);
    EXPECT_TRUE(QuenmiraDebugConsole::s_Instance(w)->ConsoleSkin) << "the console skin from content";
    for (const char* scene : {"EmptyScene", "MainMenu", "Zorvat_GameScene", "BallSample"}) {
        w.LoadScene(scene);
        w.RunFor(0.6f);
        EXPECT_NE(w.FindObjectOfType<QuenmiraDebugConsole>(), nullptr) << scene;
        ASSERT_NE(w.FindObjectOfType<HUDFPS>(), nullptr) << scene;
        EXPECT_EQ(w.FindObjectOfType<HUDFPS>()->TextCopmponent->text, "60.00 FPS") << scene;
    }
}

TEST_F(StoredStateTest, NoSceneOfTheGamePlacesTheComponentsThatChangeTheSavedGame) {
    const char* scenes[] = {"Intro", "MainMenu", "EmptyScene", "Career", "Tutorial", "Customization",
                            "CareerShow", "CharacterScene", "Multiplayer", "MultiPlayerSelection",
                            "Zorvat_GameScene", "Ch_Fighter_Selection", "Ch_Tree", "Ch_Selection",
                            "Ch_Show_Fighter", "Tournament_Fighter", "Tournament_Tree", "TournamentSelection",
                            "TournamentShow", "BallSample"};
    for (const char* scene : scenes) {
        // Scenes that this world does not register are skipped, so the list may name more than the
        // content holds.
        if (!world().HasScene(scene)) continue;
        world().LoadScene(scene);
        world().Step(1.0f / 60);
        EXPECT_TRUE(world().FindObjectsOfType<ResetSaveStore>(true).empty()) << scene;
        EXPECT_TRUE(world().FindObjectsOfType<AddGold>(true).empty()) << scene;
        // The developer setting is off here, so a console found now would have come from the scene
        // itself.
        EXPECT_TRUE(world().FindObjectsOfType<QuenmiraDebugConsole>(true).empty()) << scene;
    }
}

}  // namespace
}  // namespace mma
