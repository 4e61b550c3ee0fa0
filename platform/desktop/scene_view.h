// What the window draws of the 3D scene, worked out on the CPU: the active camera's matrices, the
// lights, and every shape as a model matrix and a colour. Nothing here touches the GPU, so a test
// can check what a frame would show without a display.
//
// The scene holds no vertex data: fighters are drawn from their bones ("Bip001 ..." transforms) as
// capsules and spheres, coloured from the names of the textures their dressing set; solid box
// colliders (ring floor, cage walls) as boxes; a hall's crowd as tiers of stands. The objects are
// found once per scene load (and a few frames after, when the set-up has dressed the fighters),
// so a steady frame only reads transforms and allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace mma {
class World;
class Transform;
class Camera;
class Light;
class BoxCollider;
class SkinnedMeshRenderer;
class Renderer;
class Texture;
class GameObject;
}  // namespace mma

namespace mma::desktop {

// Column-major, as the GPU takes it.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 From(const Matrix4x4& engine);
    static Mat4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    static Mat4 Orthographic(float halfHeight, float aspect, float nearZ, float farZ);
    Mat4 operator*(const Mat4& o) const;
    Vector3 Point(Vector3 p) const;
};

enum class Shape { Box, Sphere, Cylinder };
inline constexpr int kShapeCount = 3;

struct ShapeInstance {
    Mat4 model;
    float color[4] = {1, 1, 1, 1};
};

struct SceneLight {
    bool directional = true;
    Vector3 direction;  // towards which it shines (directional)
    Vector3 position;   // point lights
    float color[3] = {1, 1, 1};  // colour x intensity
    float range = 10;
};

struct SceneFrame {
    bool hasCamera = false;
    Mat4 view, projection;
    Color background{0.1f, 0.1f, 0.12f, 1};
    Vector3 cameraPosition;
    std::array<std::vector<ShapeInstance>, kShapeCount> opaque, translucent;
    std::vector<SceneLight> lights;
    float ambient[3] = {0.35f, 0.35f, 0.38f};

    void Clear();
};

class SceneView {
public:
    explicit SceneView(World& world);
    ~SceneView();
    SceneView(const SceneView&) = delete;

    // The frame as the active camera sees it on a `width` x `height` view.
    void Build(int width, int height, SceneFrame& out);

    // What the last scan found, for tests and the log.
    int rigCount() const { return static_cast<int>(rigs_.size()); }
    int boxCount() const { return static_cast<int>(boxes_.size()); }

    // A colour for a texture or item name: its colour word ("Red Gloves", "Gold Shorts"), a skin
    // tone for "SkinN", else a steady colour made from the name.
    static Color ColorOfName(const std::string& name, Color fallback);

private:
    static constexpr int kBones = 21;
    struct Rig {
        Ref<Transform> root;  // the model root the skeleton hangs from
        std::array<Ref<Transform>, kBones> bones;
        Ref<SkinnedMeshRenderer> body;
        Ref<Renderer> shortsRenderer;
        std::vector<Ref<Renderer>> headItems;
        // Colours follow the dressing: worked out again only when a texture changes.
        const Texture* skinTexture = nullptr;
        const Texture* glovesTexture = nullptr;
        const Texture* shortsTexture = nullptr;
        bool coloured = false;
        Color skin{0.87f, 0.68f, 0.55f, 1}, gloves{0.1f, 0.1f, 0.1f, 1}, shorts{0.1f, 0.1f, 0.1f, 1};
        bool hasShorts = false;
    };
    struct Box {
        Ref<BoxCollider> collider;
        Color color;
        bool translucent = false;
    };
    struct Stand {
        Ref<GameObject> crowd;
        Color color;
    };

    void Scan();
    void Recolour(Rig& rig);
    void AddFighter(Rig& rig, SceneFrame& out);
    void AddCapsule(Vector3 a, Vector3 b, float radius, const Color& c, SceneFrame& out, bool capStart = true);
    void AddSphere(Vector3 centre, float radius, const Color& c, SceneFrame& out);
    void AddBox(const Mat4& model, const Color& c, bool translucent, SceneFrame& out);

    World& world_;
    std::shared_ptr<std::uint64_t> loads_;  // bumped by the world at every scene load
    std::uint64_t seenLoads_ = ~0ull;
    int framesSinceLoad_ = 0;
    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<Light>> lights_;
    std::vector<Rig> rigs_;
    std::vector<Box> boxes_;
    std::vector<Stand> stands_;
    std::vector<Stand> fans_;
    bool floorFound_ = false;
    float floorTop_ = 0;
    std::array<Mat4, kBones> boneWorld_;
};

}  // namespace mma::desktop
