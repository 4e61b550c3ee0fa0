// "BallSample": the roll-a-ball test scene, apart from the game (nothing loads it but a developer:
// `--scene BallSample`). Its layout, the pick-ups and the ball's `Speed` come from the template
// "BallSample/BallLevel" in content/.
#include "platform/core/json_fields.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/media/camera.h"
#include "platform/media/light.h"
#include "platform/physics/physics.h"
#include "tools/ball_controller.h"
#include "tools/camera_controller.h"
#include "tools/rotator.h"

namespace mma {
namespace {

// Falls back as a whole when the key is missing or is not an array of three, and part by part when
// an entry is not a finite number: [1, "x", 3] with the fallback (0, 10, -10) gives (1, 10, 3).
Vector3 ReadVector(const Json& values, const char* key, Vector3 fallback) {
    auto it = values.find(key);
    if (it == values.end() || !it->is_array() || it->size() != 3) return fallback;
    Vector3 v = fallback;
    float* parts[3] = {&v.x, &v.y, &v.z};
    for (std::size_t i = 0; i < 3; ++i)
        if ((*it)[i].is_number()) {
            double d = (*it)[i].get<double>();
            if (std::isfinite(d)) *parts[i] = static_cast<float>(d);
        }
    return v;
}

// The empty object is static because a reference to it is returned. A missing section thus reads
// like an empty one, and each field in it takes its default.
const Json& Section(const Json& values, const char* key) {
    static const Json kEmpty = Json::object();
    auto it = values.find(key);
    return it != values.end() && it->is_object() ? *it : kEmpty;
}

// Makes a box collider with no visible mesh. A trigger reports what enters it and lets it through;
// the others are solid.
GameObject* MakeBlock(World& world, Transform* parent, const std::string& name, Vector3 position, Vector3 size,
                      bool trigger) {
    GameObject* go = world.CreateGameObject(name, parent);
    go->transform()->localPosition = position;
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return go;
}

void BuildBallLevel(World& world, GameObject& root, const Json& values) {
    Transform* parent = root.transform();
    const Json& ground = Section(values, "ground");
    // By default the block is 1 high with its centre at -0.5, so its top is at 0 and a ball of
    // radius 0.5 placed at height 0.5 just rests on it.
    MakeBlock(world, parent, "Ground", ReadVector(ground, "position", {0, -0.5f, 0}),
              ReadVector(ground, "size", {20, 1, 20}), false);
    if (auto it = values.find("walls"); it != values.end() && it->is_array()) {
        // Walls are named from "Wall 1" up in the order of the array.
        int n = 0;
        for (const Json& wall : *it)
            MakeBlock(world, parent, "Wall " + std::to_string(++n), ReadVector(wall, "position", {}),
                      ReadVector(wall, "size", {1, 1, 1}), false);
    }
    if (auto it = values.find("pickUps"); it != values.end() && it->is_array()) {
        for (const Json& p : *it) {
            std::string name = TextField(p, "name");
            // An entry without a name is left out, and the rest are still made.
            if (name.empty()) continue;
            GameObject* pickUp = MakeBlock(world, parent, name, ReadVector(p, "position", {}),
                                           ReadVector(p, "size", {0.5f, 0.5f, 0.5f}), true);
            pickUp->transform()->SetLocalEulerAngles({45, 45, 45});
            pickUp->AddComponent<Rotator>();
        }
    }
    const Json& ballValues = Section(values, "ball");
    GameObject* ball = world.CreateGameObject("Player", parent);
    ball->tag = "Player";
    ball->transform()->localPosition = ReadVector(ballValues, "position", {0, 0.5f, 0});
    ball->AddComponent<SphereCollider>()->radius = FloatField(ballValues, "radius", 0.5f);
    // A mass of zero or less in the template is raised to 0.001, so the body always has a positive
    // one.
    ball->AddComponent<Rigidbody>()->mass = std::max(0.001f, FloatField(ballValues, "mass", 1.0f));
    // Speed is read from the top level of the values, not from the "ball" section.
    ball->AddComponent<BallController>()->Speed = FloatField(values, "Speed", 10.0f);

    const Json& cameraValues = Section(values, "camera");
    GameObject* camera = world.CreateGameObject("Main Camera", parent);
    camera->tag = "MainCamera";
    camera->transform()->localPosition = ReadVector(cameraValues, "position", {0, 10, -10});
    camera->transform()->SetLocalEulerAngles(ReadVector(cameraValues, "rotation", {45, 0, 0}));
    camera->AddComponent<Camera>();
    // The ball has to exist by now, and both positions have to be set before the camera's Start,
    // which takes the offset from them. The defaults give (0, 10, -10) - (0, 0.5, 0) = (0, 9.5,
    // -10).
    camera->AddComponent<CameraController>()->Ball = ball;

    GameObject* light = world.CreateGameObject("Directional Light", parent);
    light->transform()->SetLocalEulerAngles({50, -30, 0});
    light->AddComponent<Light>();
}

// The scene holds nothing of its own: it makes one instance of the level template. If that cannot
// be loaded, an error is logged and the scene stays empty.
void BuildBallSample(World& world) {
    GameObject* level = world.Get<Resources>().Load<GameObject>("BallSample/BallLevel");
    if (!level) {
        world.Debug().LogError("BallSample: the level template is missing");
        return;
    }
    world.Instantiate(level)->name = "BallLevel";
}

}  // namespace
}  // namespace mma

// Registers the builder that gets a root object and the template's values; the scene below reaches
// the level only through the loaded template.
MMA_PREFAB("BallLevel", mma::BuildBallLevel);
MMA_SCENE("BallSample", mma::BuildBallSample);
