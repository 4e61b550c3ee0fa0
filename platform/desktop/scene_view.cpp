/*
 * Turns the live world into a SceneFrame of boxes, spheres and cylinders that the renderer can
 * draw without knowing the world. Scan walks all scenes and keeps references to the cameras,
 * lights, boxes, crowds, fans and fighter rigs it recognises by component or by name. Build runs
 * once a frame: it scans again after a scene load or when something kept has gone, then reads the
 * current transforms and adds shapes. Colours come from materials or from the names of textures
 * and objects, and a fighter is rebuilt from its bones as a set of capsules and spheres.
 */
#include "platform/desktop/scene_view.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/core/world.h"
#include "platform/media/camera.h"
#include "platform/media/light.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/skinned_mesh_renderer.h"
#include "platform/physics/box_collider.h"

namespace mma::desktop {

// ---- matrices ----

Mat4 Mat4::From(const Matrix4x4& e) {
    // The source is indexed by row and column, while m holds columns one after another as GL reads
    // them. The translation in e.m[0..2][3] therefore lands in m[12] to m[14].
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r.m[col * 4 + row] = e.m[row][col];
    return r;
}

// Expects 0 < n < f and a view looking along -z. A point at z = -n ends at depth -1 and one at z =
// -f at +1: with n 1 and f 3, m[10] is -2 and m[14] is -3, so z = -3 gives (6 - 3) / 3 = 1.
Mat4 Mat4::Perspective(float fovYDeg, float aspect, float n, float f) {
    Mat4 r;
    const float t = 1.0f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
    // Every entry is cleared first because m[15] has to be 0: the -1 in m[11] makes w the distance
    // ahead, and dividing by it shrinks what is far away.
    for (float& v : r.m) v = 0;
    r.m[0] = t / aspect;
    r.m[5] = t;
    r.m[10] = (f + n) / (n - f);
    r.m[11] = -1;
    r.m[14] = 2 * f * n / (n - f);
    return r;
}

// halfHeight is half the height seen, in world units. With 5 and an aspect of 2, x from -10 to 10
// and y from -5 to 5 fill the screen, whatever the distance.
Mat4 Mat4::Orthographic(float halfHeight, float aspect, float n, float f) {
    Mat4 r;
    r.m[0] = 1.0f / (halfHeight * aspect);
    r.m[5] = 1.0f / halfHeight;
    r.m[10] = -2.0f / (f - n);
    r.m[14] = -(f + n) / (f - n);
    return r;
}

// The right-hand matrix is applied first, so parent * child takes a point from the child's space
// out through the parent's.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[col * 4 + k];
            r.m[col * 4 + row] = s;
        }
    return r;
}

// Leaves out the w row and the divide, so it suits moves, turns and scales but not a projection.
Vector3 Mat4::Point(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Empties the lists but keeps their memory for the next frame. The background is left alone, so a
// frame without a camera is still cleared to the last one used.
void SceneFrame::Clear() {
    hasCamera = false;
    for (auto& list : opaque) list.clear();
    for (auto& list : translucent) list.clear();
    lights.clear();
}

namespace {

// The fighter rig as the window draws it: each bone, its parent (an index, -1 for the model root)
// and where it rests from the parent, in metres, facing +z, for bodies whose bones all sit at the
// root (the animator then only turns them). The arms rest in a guard.
struct BoneRest {
    const char* name;
    int parent;
    Vector3 rest;
};
// Each parent stands before its children, which lets AddFighter place all bones in one pass.
// Adding up the rests puts the neck at 0.52 above the root, the head at 0.59, the left hand at
// (-0.11, 0.44, 0.28) and the feet at -0.92.
constexpr BoneRest kRig[] = {
    {"Bip001", -1, {0, 0, 0}},
    {"Bip001 Pelvis", 0, {0, 0, 0}},
    {"Bip001 Spine", 1, {0, 0.10f, 0}},
    {"Bip001 Spine1", 2, {0, 0.18f, 0}},
    {"Bip001 Neck", 3, {0, 0.24f, 0}},
    {"Bip001 Head", 4, {0, 0.07f, 0}},
    {"Bip001 HeadNub", 5, {0, 0.22f, 0}},
    {"Bip001 L Clavicle", 4, {-0.03f, -0.04f, 0}},
    {"Bip001 L UpperArm", 7, {-0.16f, -0.02f, 0}},
    {"Bip001 L Forearm", 8, {0.03f, -0.22f, 0.12f}},
    {"Bip001 L Hand", 9, {0.05f, 0.20f, 0.16f}},
    {"Bip001 R Clavicle", 4, {0.03f, -0.04f, 0}},
    {"Bip001 R UpperArm", 11, {0.16f, -0.02f, 0}},
    {"Bip001 R Forearm", 12, {-0.03f, -0.22f, 0.08f}},
    {"Bip001 R Hand", 13, {-0.05f, 0.21f, 0.12f}},
    {"Bip001 L Thigh", 1, {-0.10f, -0.06f, 0}},
    {"Bip001 L Calf", 15, {0, -0.44f, 0.04f}},
    {"Bip001 L Foot", 16, {0, -0.42f, -0.04f}},
    {"Bip001 R Thigh", 1, {0.10f, -0.06f, 0}},
    {"Bip001 R Calf", 18, {0, -0.44f, 0.04f}},
    {"Bip001 R Foot", 19, {0, -0.42f, -0.04f}},
};
// These are indices into kRig and must keep its order. The assertion below checks the length of
// the table, not the order.
enum : int {
    kRoot, kPelvis, kSpine, kSpine1, kNeck, kHead, kHeadNub, kLClavicle, kLUpperArm, kLForearm, kLHand,
    kRClavicle, kRUpperArm, kRForearm, kRHand, kLThigh, kLCalf, kLFoot, kRThigh, kRCalf, kRFoot
};
static_assert(std::size(kRig) == 21);

// The body shapes the dressing sets: fat and muscle, by index on the body mesh.
constexpr int kFatShape = 2;
constexpr int kMuscleShape = 3;

// Searches depth first below t, which is not tested itself, and returns the first match or null.
Transform* FindDeep(Transform* t, std::string_view name) {
    for (Transform* c : t->children()) {
        if (c->gameObject()->name == name) return c;
        if (Transform* found = FindDeep(c, name)) return found;
    }
    return nullptr;
}

// Visits a parent before its children and does not skip inactive objects, so Build has to check
// for those each frame.
template <class Fn>
void Walk(Transform* t, Fn& fn) {
    fn(t);
    for (Transform* c : t->children()) Walk(c, fn);
}

// Null at any step, be it the renderer, the material or the texture, gives null.
const Texture* TextureOf(Renderer* r, int slot, const char* property) {
    Material* m = r ? r->sharedMaterial(slot) : nullptr;
    return m ? m->GetTexture(property) : nullptr;
}

// Accepts null, so callers can pass a reference that has gone.
bool Shown(const Component* c) { return c && c->gameObject()->activeInHierarchy(); }

// Tries the material's main colour first, then the name of its main texture, then the fallback. A
// main colour with alpha 0 is passed over as if it were not set.
Color MaterialColor(Renderer* r, Color fallback) {
    Material* m = r ? r->sharedMaterial(0) : nullptr;
    if (!m) return fallback;
    if (m->HasProperty(Material::kMainColor)) {
        Color c = m->color();
        if (c.a > 0) return c;
    }
    if (Texture* t = m->mainTexture()) return SceneView::ColorOfName(t->name, fallback);
    return fallback;
}

Mat4 WorldMatrix(const Transform* t) { return Mat4::From(Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale())); }

Mat4 Scale(Vector3 s) {
    Mat4 r;
    r.m[0] = s.x, r.m[5] = s.y, r.m[10] = s.z;
    return r;
}

Mat4 Translate(Vector3 p) {
    Mat4 r;
    r.m[12] = p.x, r.m[13] = p.y, r.m[14] = p.z;
    return r;
}

}  // namespace

// Gives a flat colour for a name, ignoring case: a numbered skin tone first, then a colour word,
// then a hash of the name.
Color SceneView::ColorOfName(const std::string& name, Color fallback) {
    if (name.empty()) return fallback;
    std::string lower(name);
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // Skin textures are numbered from the lightest tone to the darkest.
    if (lower.rfind("skin", 0) == 0) {
        static constexpr Color kTones[] = {
            {0.96f, 0.80f, 0.69f, 1}, {0.92f, 0.74f, 0.60f, 1}, {0.87f, 0.68f, 0.55f, 1}, {0.82f, 0.62f, 0.48f, 1},
            {0.76f, 0.57f, 0.42f, 1}, {0.70f, 0.50f, 0.36f, 1}, {0.62f, 0.44f, 0.31f, 1}, {0.55f, 0.38f, 0.26f, 1},
            {0.47f, 0.32f, 0.22f, 1}, {0.40f, 0.27f, 0.18f, 1}, {0.33f, 0.22f, 0.15f, 1}, {0.27f, 0.18f, 0.12f, 1}};
        int n = 0;
        // All digits in the name join into one number: "skin_03" gives 3 and takes kTones[2].
        for (char ch : lower)
            if (std::isdigit(static_cast<unsigned char>(ch))) n = n * 10 + (ch - '0');
        // Numbers beyond the table wrap, so 13 takes the first tone again. A skin name without a
        // number goes on to the colour words.
        if (n >= 1) return kTones[(n - 1) % std::size(kTones)];
    }
    struct Word {
        const char* word;
        Color color;
    };
    static constexpr Word kWords[] = {
        {"black", {0.07f, 0.07f, 0.08f, 1}}, {"white", {0.93f, 0.93f, 0.92f, 1}}, {"red", {0.80f, 0.09f, 0.09f, 1}},
        {"blue", {0.10f, 0.25f, 0.80f, 1}},  {"gold", {0.88f, 0.70f, 0.18f, 1}},  {"green", {0.14f, 0.58f, 0.22f, 1}},
        {"grey", {0.50f, 0.50f, 0.52f, 1}},  {"gray", {0.50f, 0.50f, 0.52f, 1}},  {"camo", {0.35f, 0.40f, 0.24f, 1}},
        {"flame", {0.95f, 0.42f, 0.08f, 1}}, {"neon", {0.35f, 1.00f, 0.30f, 1}},  {"champion", {0.90f, 0.75f, 0.20f, 1}},
        {"pink", {0.95f, 0.45f, 0.65f, 1}},  {"yellow", {0.95f, 0.85f, 0.15f, 1}}, {"orange", {0.95f, 0.55f, 0.10f, 1}},
        {"purple", {0.50f, 0.20f, 0.65f, 1}}, {"brown", {0.40f, 0.25f, 0.12f, 1}}, {"blond", {0.85f, 0.72f, 0.40f, 1}},
    };
    // The order of the table decides, not the place in the name, so "red_black" comes out black. A
    // word also counts inside a longer one.
    for (const Word& w : kWords)
        if (lower.find(w.word) != std::string::npos) return w.color;
    // No colour word: a steady colour of the name, so two items still differ.
    std::uint32_t h = 2166136261u;
    // FNV-1a depends on the characters alone, so a name has the same colour in every run. Each
    // channel takes one byte of the hash and stays between 0.45 and 0.85, neither too dark nor
    // glaring.
    for (char ch : lower) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
    return {0.45f + 0.4f * static_cast<float>(h & 0xff) / 255.0f,
            0.45f + 0.4f * static_cast<float>((h >> 8) & 0xff) / 255.0f,
            0.45f + 0.4f * static_cast<float>((h >> 16) & 0xff) / 255.0f, 1};
}

SceneView::SceneView(World& world) : world_(world), loads_(std::make_shared<std::uint64_t>(0)) {
    // The hook holds its own share of the counter rather than a pointer to the view, so a scene
    // load after the view is gone still has something valid to count on.
    world_.AddPhaseHook(Phase::SceneLoaded, [loads = loads_] { ++*loads; });
}

SceneView::~SceneView() = default;

// Rebuilds every list from nothing, so calling it again never doubles an entry. It also drops the
// colours cached for the rigs, and the next Build works them out anew.
void SceneView::Scan() {
    cameras_.clear();
    lights_.clear();
    rigs_.clear();
    boxes_.clear();
    stands_.clear();
    fans_.clear();
    floorFound_ = false;
    floorTop_ = 0;
    auto visit = [&](Transform* t) {
        GameObject* go = t->gameObject();
        for (const auto& c : go->components()) {
            Component* comp = c.get();
            if (auto* cam = dynamic_cast<Camera*>(comp)) cameras_.emplace_back(cam);
            else if (auto* light = dynamic_cast<Light*>(comp)) lights_.emplace_back(light);
            else if (auto* box = dynamic_cast<BoxCollider*>(comp); box && !box->isTrigger) {
                Box b;
                b.collider = Ref<BoxCollider>(box);
                const std::string& n = go->name;
                // The wall names are tested before the floor, so a box whose name holds both
                // becomes a translucent wall.
                if (n.find("Wall") != std::string::npos || n.find("Cage") != std::string::npos) {
                    b.color = {0.12f, 0.12f, 0.14f, 0.28f};
                    b.translucent = true;
                } else if (n.find("Floor") != std::string::npos) {
                    // The canvas takes the colour of a renderer beside it (the ring's mesh) when it has one.
                    Color canvas{0.80f, 0.80f, 0.76f, 1};
                    if (Transform* p = t->parent())
                        for (Transform* sib : p->children())
                            if (auto* r = sib->gameObject()->GetComponent<MeshRenderer>())
                                canvas = MaterialColor(r, canvas);
                    // The box's own material wins. The colour found beside it serves as the
                    // fallback.
                    b.color = MaterialColor(go->GetComponent<MeshRenderer>(), canvas);
                    floorFound_ = true;
                    // The highest floor counts, and never less than 0. A floor box at y 0 with its
                    // centre at 0.1 and a height of 0.4 has its top at 0.3.
                    floorTop_ = std::max(floorTop_, t->position().y + box->center.y + box->size.y * 0.5f);
                } else {
                    b.color = MaterialColor(go->GetComponent<MeshRenderer>(), {0.55f, 0.55f, 0.58f, 1});
                }
                boxes_.push_back(std::move(b));
            }
        }
        // A hall's crowd, in 3D for the introduction and as cut-outs during the fight: its stands,
        // in a shade of the hall's name.
        if (go->name.rfind("Crowd", 0) == 0) {
            // The hall is the crowd's parent, or the crowd itself when it stands at the top of its
            // scene.
            const std::string& hall = t->parent() ? t->parent()->gameObject()->name : go->name;
            Color c = ColorOfName(hall, {0.3f, 0.3f, 0.3f, 1});
            stands_.push_back({Ref<GameObject>(go), {c.r * 0.45f, c.g * 0.45f, c.b * 0.45f, 1}});
        }
        // The cheering figures by the cage: "Fan1", "Fan2", ...
        if (go->name.size() > 3 && go->name.rfind("Fan", 0) == 0 && std::isdigit(static_cast<unsigned char>(go->name[3])))
            fans_.push_back({Ref<GameObject>(go), ColorOfName(go->name + " shirt", {0.5f, 0.5f, 0.5f, 1})});
        // A fighter is recognised by its first bone. The object above that bone becomes the rig's
        // root, so a skeleton without a parent is left out.
        if (go->name == kRig[0].name && t->parent()) {
            Rig rig;
            rig.root = Ref<Transform>(t->parent());
            rig.bones[0] = Ref<Transform>(t);
            // A bone that is missing stays empty here, and AddFighter then uses its rest position.
            for (int i = 1; i < kBones; ++i) rig.bones[i] = Ref<Transform>(FindDeep(t, kRig[i].name));
            // The body and the shorts hang beside the skeleton, under the same root.
            for (Transform* sib : t->parent()->children()) {
                GameObject* s = sib->gameObject();
                if (s->name == "Mesh") rig.body = Ref<SkinnedMeshRenderer>(s->GetComponent<SkinnedMeshRenderer>());
                if (s->name == "Shorts") rig.shortsRenderer = Ref<Renderer>(s->GetComponent<Renderer>());
            }
            if (Transform* head = rig.bones[kHead].get())
                for (Transform* item : head->children())
                    if (auto* r = item->gameObject()->GetComponent<Renderer>()) rig.headItems.emplace_back(r);
            rigs_.push_back(std::move(rig));
        }
    };
    for (const auto& scene : world_.scenes())
        for (GameObject* root : scene->GetRootGameObjects()) Walk(root->transform(), visit);
}

// Works out the fighter's three colours again when one of the textures or the visibility of the
// shorts has changed. On other frames it compares pointers and does no string work.
void SceneView::Recolour(Rig& rig) {
    SkinnedMeshRenderer* body = rig.body.get();
    Renderer* shorts = rig.shortsRenderer.get();
    const Texture* skin = TextureOf(body, 0, "_DiffuseBase");
    const Texture* gloves = TextureOf(body, 1, Material::kMainTexture);
    // A body with no glove texture in its second material slot takes the one in the first.
    if (!gloves) gloves = TextureOf(body, 0, Material::kMainTexture);
    const Texture* shortsTex = Shown(shorts) ? TextureOf(shorts, 0, Material::kMainTexture) : nullptr;
    const bool hasShorts = Shown(shorts);
    // The coloured flag matters for a fighter with no textures at all, whose empty values would
    // otherwise look unchanged and leave the colours unset.
    if (rig.coloured && skin == rig.skinTexture && gloves == rig.glovesTexture && shortsTex == rig.shortsTexture &&
        hasShorts == rig.hasShorts)
        return;
    rig.coloured = true;
    rig.skinTexture = skin;
    rig.glovesTexture = gloves;
    rig.shortsTexture = shortsTex;
    rig.hasShorts = hasShorts;
    rig.skin = skin ? ColorOfName(skin->name, {0.87f, 0.68f, 0.55f, 1}) : Color{0.87f, 0.68f, 0.55f, 1};
    rig.gloves = gloves ? ColorOfName(gloves->name, {0.1f, 0.1f, 0.1f, 1}) : Color{0.1f, 0.1f, 0.1f, 1};
    rig.shorts = shortsTex ? ColorOfName(shortsTex->name, {0.1f, 0.1f, 0.1f, 1}) : Color{0.1f, 0.1f, 0.1f, 1};
}

void SceneView::AddSphere(Vector3 c, float r, const Color& color, SceneFrame& out) {
    ShapeInstance& s = out.opaque[static_cast<int>(Shape::Sphere)].emplace_back();
    s.model = Translate(c) * Scale({r, r, r});
    s.color[0] = color.r, s.color[1] = color.g, s.color[2] = color.b, s.color[3] = 1;
}

// Draws a rounded limb as a cylinder between two spheres of the same radius.
void SceneView::AddCapsule(Vector3 a, Vector3 b, float r, const Color& color, SceneFrame& out, bool capStart) {
    // A chain of limbs shares its joints: the segment before already rounded this one's start.
    if (capStart) AddSphere(a, r, color, out);
    AddSphere(b, r, color, out);
    const Vector3 d = b - a;
    const float len = d.magnitude();
    // The spheres are already in place, so a segment with no length still shows as a ball, and the
    // division below stays away from zero.
    if (len < 1e-4f) return;
    // A unit cylinder stands on +y: turn +y onto the segment.
    const Vector3 y = d / len;
    // The helper must not be nearly parallel to the segment, or the cross product would shrink
    // towards zero. Steep segments therefore use the x axis.
    const Vector3 helper = std::fabs(y.y) < 0.9f ? Vector3::up() : Vector3::right();
    const Vector3 x = Vector3::Cross(helper, y).normalized();
    // The order of this product keeps the axes right-handed. A mirrored set would turn the
    // triangles around, and culling would remove the outside of the limb.
    const Vector3 z = Vector3::Cross(x, y);
    ShapeInstance& s = out.opaque[static_cast<int>(Shape::Cylinder)].emplace_back();
    float* m = s.model.m;
    m[0] = x.x * r, m[1] = x.y * r, m[2] = x.z * r, m[3] = 0;
    // This column keeps the full length of the segment, so the mesh's y from 0 to 1 runs from a to
    // b, while the other two columns carry the radius.
    m[4] = d.x, m[5] = d.y, m[6] = d.z, m[7] = 0;
    m[8] = z.x * r, m[9] = z.y * r, m[10] = z.z * r, m[11] = 0;
    m[12] = a.x, m[13] = a.y, m[14] = a.z, m[15] = 1;
    s.color[0] = color.r, s.color[1] = color.g, s.color[2] = color.b, s.color[3] = 1;
}

void SceneView::AddBox(const Mat4& model, const Color& c, bool translucent, SceneFrame& out) {
    auto& list = (translucent ? out.translucent : out.opaque)[static_cast<int>(Shape::Box)];
    ShapeInstance& s = list.emplace_back();
    s.model = model;
    // An opaque box ignores the alpha of its colour.
    s.color[0] = c.r, s.color[1] = c.g, s.color[2] = c.b, s.color[3] = translucent ? c.a : 1;
}

// Places the bones in world space, then hangs capsules and spheres on them. The root must exist;
// Build checks that before calling.
void SceneView::AddFighter(Rig& rig, SceneFrame& out) {
    Transform* root = rig.root.get();
    boneWorld_[kRoot] = Mat4();
    for (int i = 0; i < kBones; ++i) {
        Transform* bone = rig.bones[i].get();
        // A parent's matrix is ready by now because it comes earlier in kRig. The first bone has
        // none and starts from the model root.
        const Mat4 parent = kRig[i].parent < 0 ? WorldMatrix(root) : boneWorld_[kRig[i].parent];
        Vector3 offset = kRig[i].rest;
        Quaternion rotation;
        Vector3 scale = Vector3::one();
        if (bone) {
            // A body built with its joints in place keeps them; one whose bones sit at the root rests in the guard.
            if (bone->localPosition.sqrMagnitude() > 1e-8f) offset = bone->localPosition;
            rotation = bone->localRotation;
            scale = bone->localScale;
        }
        boneWorld_[i] = parent * Mat4::From(Matrix4x4::TRS(offset, rotation, scale));
    }
    Recolour(rig);
    float fat = 0, muscle = 0;
    // Without a body mesh both weights stay 0 and the fighter has the plain build.
    if (SkinnedMeshRenderer* body = rig.body.get()) {
        fat = std::clamp(body->GetBlendShapeWeight(kFatShape), 0.0f, 100.0f);
        muscle = std::clamp(body->GetBlendShapeWeight(kMuscleShape), 0.0f, 100.0f);
    }
    // Weights run from 0 to 100. Fat 50 with no muscle gives limbs 1.15 times and a trunk 1.3
    // times as thick; both at 100 give 1.6 and 1.8.
    const float limb = 1 + 0.003f * fat + 0.003f * muscle;
    const float trunk = 1 + 0.006f * fat + 0.002f * muscle;
    // at gives the joint itself and local a point in the bone's own frame, which turns along with
    // the bone.
    auto at = [&](int i) { return boneWorld_[i].Point({}); };
    auto local = [&](int i, Vector3 p) { return boneWorld_[i].Point(p); };
    const Color& skin = rig.skin;
    const Color& lower = rig.hasShorts ? rig.shorts : skin;

    AddCapsule(at(kLThigh), at(kRThigh), 0.12f * trunk, lower, out);
    AddCapsule(at(kPelvis) + (at(kSpine) - at(kPelvis)) * 0.3f, at(kSpine), 0.13f * trunk, lower, out);
    AddCapsule(at(kSpine), at(kSpine1), 0.14f * trunk, skin, out, false);
    // The chest stops a quarter short of the neck. In the rest pose it ends at 0.46 instead of
    // 0.52, so its 0.16 radius reaches less far into the head.
    AddCapsule(at(kSpine1), at(kNeck) - (at(kNeck) - at(kSpine1)) * 0.25f, 0.16f * trunk, skin, out, false);
    AddCapsule(at(kLUpperArm), at(kRUpperArm), 0.08f * limb, skin, out);
    AddCapsule(at(kNeck), at(kHead), 0.055f * limb, skin, out, false);
    AddSphere(local(kHead, {0, 0.11f, 0.02f}), 0.115f, skin, out);
    for (const Ref<Renderer>& item : rig.headItems) {
        Renderer* r = item.get();
        if (!Shown(r)) continue;
        // The hair and beard have no mesh here: a cap over the crown in their colour.
        AddSphere(local(kHead, {0, 0.16f, -0.025f}), 0.092f, MaterialColor(r, {0.1f, 0.1f, 0.1f, 1}), out);
        // One cap is enough: further visible items on the head add nothing.
        break;
    }
    for (int side = 0; side < 2; ++side) {
        const int upper = side ? kRUpperArm : kLUpperArm, fore = side ? kRForearm : kLForearm,
                  hand = side ? kRHand : kLHand, thigh = side ? kRThigh : kLThigh, calf = side ? kRCalf : kLCalf,
                  foot = side ? kRFoot : kLFoot;
        // The shoulder capsule has already put a larger sphere at this joint, so the start needs
        // no cap.
        AddCapsule(at(upper), at(fore), 0.055f * limb, skin, out, false);
        AddCapsule(at(fore), at(hand), 0.045f * limb, skin, out, false);
        const Vector3 reach = (at(hand) - at(fore)).normalized();
        // The glove sits a little beyond the hand joint, in line with the forearm.
        AddSphere(at(hand) + reach * 0.04f, 0.075f, rig.gloves, out);
        AddCapsule(at(thigh), at(calf), 0.085f * limb, skin, out);
        // The leg of the shorts is a slightly thicker capsule around the first 45% of the thigh,
        // so it covers the skin beneath.
        if (rig.hasShorts)
            AddCapsule(at(thigh), at(thigh) + (at(calf) - at(thigh)) * 0.45f, 0.095f * limb, rig.shorts, out);
        AddCapsule(at(calf), at(foot), 0.06f * limb, skin, out, false);
        AddCapsule(at(foot), local(foot, {0, -0.05f, 0.14f}), 0.045f, skin, out, false);
    }
}

void SceneView::Build(int width, int height, SceneFrame& out) {
    out.Clear();
    // Comparing a count rather than a flag means that several loads between two frames still cost
    // one scan.
    if (*loads_ != seenLoads_) {
        seenLoads_ = *loads_;
        framesSinceLoad_ = 0;
        Scan();
    } else {
        ++framesSinceLoad_;
        // The set-up builds and dresses the fighters in the first frames of a scene.
        if (framesSinceLoad_ == 1 || framesSinceLoad_ == 5 || framesSinceLoad_ == 30) Scan();
    }
    // Set when a kept object has gone. The scan waits until the end, because it empties the lists
    // that the loops below are walking.
    bool stale = false;

    // The camera on top: the highest depth, the later made on a tie.
    Camera* camera = nullptr;
    for (const Ref<Camera>& ref : cameras_) {
        Camera* c = ref.get();
        if (!c) {
            stale = true;
            continue;
        }
        if (!c->enabled || !c->gameObject()->activeInHierarchy()) continue;
        if (!camera || c->depth > camera->depth || (c->depth == camera->depth && c->serial() > camera->serial()))
            camera = c;
    }
    // A window without height would divide by zero, so it counts as square.
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    if (camera) {
        Transform* t = camera->transform();
        out.hasCamera = true;
        out.cameraPosition = t->position();
        // The scene's cameras look along +z; the GPU's along -z.
        Mat4 flip = Scale({1, 1, -1});
        // The camera's own scale is left out, so it cannot stretch the picture. The flip turns a
        // point 5 units ahead from z = 5 into z = -5; it also mirrors the scene, which is why the
        // renderer takes clockwise triangles as the front.
        out.view = flip * Mat4::From(Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse());
        out.projection = camera->orthographic
                             ? Mat4::Orthographic(camera->orthographicSize, aspect, camera->nearClipPlane,
                                                  camera->farClipPlane)
                             : Mat4::Perspective(camera->fieldOfView, aspect, camera->nearClipPlane,
                                                 camera->farClipPlane);
        out.background = camera->backgroundColor;
        out.background.a = 1;
    }

    for (const Ref<Light>& ref : lights_) {
        Light* l = ref.get();
        if (!l) {
            stale = true;
            continue;
        }
        // The first four active lights found are kept, as many as the renderer passes to its
        // shader.
        if (!l->enabled || !l->gameObject()->activeInHierarchy() || out.lights.size() >= 4) continue;
        SceneLight& s = out.lights.emplace_back();
        s.directional = l->type == LightType::Directional;
        s.direction = l->transform()->forward();
        s.position = l->transform()->position();
        // Intensity is folded into the colour, so a channel can go above 1.
        s.color[0] = l->color.r * l->intensity;
        s.color[1] = l->color.g * l->intensity;
        s.color[2] = l->color.b * l->intensity;
        s.range = l->range;
    }
    // This asks whether the scene has lights, not whether they are on. A scene that switches all
    // of its lights off stays dark but for the ambient light.
    if (lights_.empty()) {
        // A scene that sets no light is lit from above the camera's shoulder.
        SceneLight& key = out.lights.emplace_back();
        key.direction = Vector3{0.35f, -1.0f, 0.45f}.normalized();
        key.color[0] = key.color[1] = key.color[2] = 0.85f;
        SceneLight& fill = out.lights.emplace_back();
        fill.direction = Vector3{-0.5f, -0.3f, -0.6f}.normalized();
        fill.color[0] = fill.color[1] = 0.25f, fill.color[2] = 0.3f;
    }

    for (Box& b : boxes_) {
        BoxCollider* c = b.collider.get();
        if (!c) {
            stale = true;
            continue;
        }
        if (!c->enabled || !c->gameObject()->activeInHierarchy()) continue;
        // Read from the right: the unit cube is stretched to the collider's size, moved to its
        // centre, then placed by the object's transform.
        const Mat4 model = WorldMatrix(c->transform()) * Translate(c->center) * Scale(c->size);
        AddBox(model, b.color, b.translucent, out);
        if (b.translucent) {
            // The cage's frame: a padded rail along the top and a skirt at the bottom.
            AddBox(model * Translate({0, 0.5f, 0}) * Scale({1.01f, 0.03f, 1.01f}), {0.1f, 0.1f, 0.1f, 1}, false, out);
            // Offsets are fractions of the wall itself. On a wall 2 high the rail is 0.06 thick
            // and the skirt covers the lowest 0.2. The 1.01 lifts both just clear of the wall's
            // faces, so they do not flicker against them.
            AddBox(model * Translate({0, -0.45f, 0}) * Scale({1.01f, 0.1f, 1.01f}), {0.15f, 0.15f, 0.18f, 1}, false,
                   out);
        }
    }
    // The ground around the ring: a slab 1 thick whose top lies 0.2 below the floor's. With the
    // floor at 0 it reaches from -1.2 to -0.2.
    if (floorFound_)
        AddBox(Translate({0, floorTop_ - 0.5f - 0.2f, 0}) * Scale({60, 1, 60}), {0.16f, 0.15f, 0.17f, 1}, false, out);
    const Transform* lastHall = nullptr;
    for (const Stand& s : stands_) {
        GameObject* crowd = s.crowd.get();
        if (!crowd) {
            stale = true;
            continue;
        }
        if (!crowd->activeInHierarchy()) continue;
        // A hall's 3D and cut-out crowds stand in the same stands.
        const Transform* hall = crowd->transform()->parent();
        // Compares with the last hall drawn, so it relies on the crowds of one hall following each
        // other in the list, as neighbouring siblings do in the walk.
        if (hall && hall == lastHall) continue;
        lastHall = hall;
        const Vector3 c = crowd->transform()->position();
        // Three tiers on each side of the hall, rising away from the ring over the cage, and the
        // hall's wall behind them.
        for (int side = 0; side < 4; ++side)
            for (int tier = 0; tier < 4; ++tier) {
                const bool wall = tier == 3;
                // The tiers stand at 7, 8.5 and 10 from the middle and are 1.5 deep, so they touch
                // without gaps. The wall at 11.5 stands just behind the last one.
                const float d = wall ? 11.5f : 7.0f + 1.5f * static_cast<float>(tier);
                const float h = wall ? 10.0f : 1.5f + 1.0f * static_cast<float>(tier);
                const float depth = wall ? 0.5f : 1.5f;
                const Vector3 centre = side == 0   ? Vector3{d, h / 2, 0}
                                       : side == 1 ? Vector3{-d, h / 2, 0}
                                       : side == 2 ? Vector3{0, h / 2, d}
                                                   : Vector3{0, h / 2, -d};
                // Each row is twice as long as its distance from the middle, so the four sides
                // meet around the corners.
                const Vector3 size = side < 2 ? Vector3{depth, h, 2 * d} : Vector3{2 * d, h, depth};
                const float shade = wall ? 0.45f : 1.0f + 0.25f * static_cast<float>(tier);
                // Half the height is already in centre, so each row stands on the ground slab. The
                // walls end at 9.8 above the floor, exactly where the roof is centred.
                AddBox(Translate(c + centre + Vector3{0, floorTop_ - 0.2f, 0}) * Scale(size),
                       {s.color.r * shade, s.color.g * shade, s.color.b * shade, 1}, false, out);
            }
        // The hall's roof.
        AddBox(Translate(c + Vector3{0, floorTop_ + 9.8f, 0}) * Scale({24, 0.2f, 24}),
               {s.color.r * 0.3f, s.color.g * 0.3f, s.color.b * 0.3f, 1}, false, out);
    }
    for (const Stand& f : fans_) {
        GameObject* fan = f.crowd.get();
        if (!fan) {
            stale = true;
            continue;
        }
        if (!fan->activeInHierarchy()) continue;
        // Fans stand on the ground outside, 0.2 below the ring's floor.
        const Vector3 p = fan->transform()->position() + Vector3{0, floorTop_ - 0.2f, 0};
        // With its rounded ends the body reaches from 0.25 to 1.45, and the head starts just above
        // it at 1.46.
        AddCapsule(p + Vector3{0, 0.45f, 0}, p + Vector3{0, 1.25f, 0}, 0.2f, f.color, out);
        AddSphere(p + Vector3{0, 1.6f, 0}, 0.14f, {0.8f, 0.62f, 0.5f, 1}, out);
    }
    for (Rig& rig : rigs_) {
        Transform* root = rig.root.get();
        if (!root) {
            stale = true;
            continue;
        }
        if (!root->gameObject()->activeInHierarchy()) continue;
        AddFighter(rig, out);
    }
    if (stale) Scan();  // something found went: look again next frame's worth
}

}  // namespace mma::desktop
