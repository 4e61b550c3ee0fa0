/*
 * Checks that renderers share material assets until one asks for its own instance, and that
 * changes to an instance stay with its renderer. MakeFighterMesh supplies a skinned renderer with
 * two shared materials and the Base mesh, which most of the tests start from. Calling material()
 * creates the slot's instance and puts it in the slot, while sharedMaterial() returns what the
 * slot holds at that moment. The blend shape tests cover the weights kept per renderer for its
 * current mesh.
 */
#include "platform/media/material.h"

#include "platform/media/mesh_renderer.h"
#include "platform/media/skinned_mesh_renderer.h"
#include "tests/media/media_fixture.h"

namespace mma {
namespace {

class MaterialTest : public test::MediaTest {
protected:
    Material* Body() { return res().Load<Material>("Materials/Body"); }
    Texture* Skin(const char* name) { return res().Load<Texture>(std::string("Skins/") + name); }
    SkinnedMeshRenderer* MakeFighterMesh(const char* objectName) {
        auto* r = world().CreateGameObject(objectName)->AddComponent<SkinnedMeshRenderer>();
        r->SetSharedMaterials({Body(), res().Load<Material>("Materials/Gloves")});
        r->SetSharedMesh(res().Load<Mesh>("Meshes/Base"));
        return r;
    }
};

TEST_F(MaterialTest, OneRenderersInstanceNeverChangesAnotherNorTheSharedMaterial) {
    auto* a = MakeFighterMesh("A");
    auto* b = MakeFighterMesh("B");
    // This first call makes the copy and stores it in slot 0, so the order matters:
    // sharedMaterial() on this renderer returned the asset before it and returns the instance
    // after it.
    Material* instance = a->material(0);
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, Body());
    EXPECT_EQ(instance->name, "Body (Instance)");
    instance->SetTexture("_DiffuseBase", Skin("Skin2"));
    instance->SetColor("_Color", Color::red());
    instance->SetFloat("_Shininess", 0.5f);

    EXPECT_EQ(a->material(0), instance) << "one instance per slot";
    EXPECT_EQ(a->sharedMaterial(), instance) << "the slot now uses the instance";
    // The loop looks at the other renderer's instance, its slot and the asset itself, since a
    // leaked write could show up in any of them. All must still hold the asset's original values.
    for (Material* other : {b->material(0), b->sharedMaterial(), Body()}) {
        EXPECT_EQ(other->GetTexture("_DiffuseBase"), Skin("Skin1"));
        EXPECT_EQ(other->GetColor("_Color"), (Color{1, 0.5f, 0.25f, 1}));
        EXPECT_FLOAT_EQ(other->GetFloat("_Shininess"), 0.04f);
    }
    EXPECT_NE(b->material(0), instance);
    EXPECT_EQ(b->material(1)->shader, "Fighter/Gloves");
}

TEST_F(MaterialTest, AClonedRendererGetsItsOwnCopyOfTheInstances) {
    auto* original = MakeFighterMesh("Fighter");
    // Slot 1 alone is instanced before the cloning, so the clone has one slot with an instance to
    // copy and one that still holds the asset.
    original->material(1)->SetMainTexture(Skin("Skin2"));
    GameObject* clone = world().Instantiate(original->gameObject());
    auto* copy = clone->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(copy->material(1), original->material(1));
    EXPECT_EQ(copy->material(1)->mainTexture(), Skin("Skin2"));
    // Writing to the copy and then reading the original shows that the two instances are separate
    // objects, not two pointers to one.
    copy->material(1)->SetMainTexture(Skin("Skin1"));
    EXPECT_EQ(original->material(1)->mainTexture(), Skin("Skin2"));
    EXPECT_EQ(copy->sharedMaterial(), original->sharedMaterial()) << "a slot never instanced stays shared";
}

TEST_F(MaterialTest, AssetTexturesLoadByPathAndAMissingTextureClearsItsProperty) {
    Material* body = LoadMaterial(world(), "Materials/Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetTexture("_NormalMap"), Skin("Normal1"));
    EXPECT_EQ(body->GetTexture("_Spec"), nullptr) << "the asset names a texture that does not exist";
    // A texture that cannot be found leaves no entry at all, so HasProperty is false rather than
    // true with a null value.
    EXPECT_FALSE(body->HasProperty("_Spec"));

    auto* r = MakeFighterMesh("A");
    Material* m = r->material();
    EXPECT_EQ(m->GetTexture("_DiffuseBase"), Skin("Skin1"));
    // Loading a missing skin gives null, and setting null removes the texture the instance took
    // over from the asset.
    m->SetTexture("_DiffuseBase", res().Load<Texture>("Skins/NoSuchSkin"));
    EXPECT_EQ(m->GetTexture("_DiffuseBase"), nullptr);
    m->SetMainTexture(nullptr);
    EXPECT_EQ(m->mainTexture(), nullptr);
}

TEST_F(MaterialTest, FieldsOfTheWrongTypeReadAsDefaults) {
    Material* odd = LoadMaterial(world(), "Materials/Odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->shader, "");
    // A field of the wrong type does not make the load fail. The material still arrives, with an
    // empty shader, a clear colour and a zero float in place of the unusable values.
    EXPECT_EQ(odd->GetColor("_Color"), Color::clear());
    EXPECT_EQ(odd->GetFloat("_X"), 0.0f);
    Mesh* broken = res().Load<Mesh>("Meshes/Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->blendShapeCount, 0);
    // A broken mesh falls back to one submesh but no blend shapes.
    EXPECT_EQ(broken->subMeshCount, 1);
}

TEST_F(MaterialTest, ASlotTheRendererLacksGivesNullAndALine) {
    // A new renderer has no slots, so even the default slot 0 is out of range until SetMaterial
    // creates it.
    auto* r = world().CreateGameObject("Bare")->AddComponent<MeshRenderer>();
    EXPECT_EQ(r->material(), nullptr);
    EXPECT_TRUE(world().Debug().Contains("no material slot 0"));
    r->SetMaterial(Body());
    EXPECT_EQ(r->materialCount(), 1);
    EXPECT_EQ(r->material(3), nullptr);
}

// One try at setting a weight: the mesh to use, the index to write and whether the weight should
// be kept.
struct BlendCase {
    const char* mesh;  // "" for none
    int index;
    bool kept;
};

class BlendShapeTest : public MaterialTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendShapeTest, AnIndexTheMeshLacksIsIgnoredWithALine) {
    const BlendCase& c = GetParam();
    auto* r = world().CreateGameObject("Beard")->AddComponent<SkinnedMeshRenderer>();
    if (*c.mesh) r->SetSharedMesh(res().Load<Mesh>(std::string("Meshes/") + c.mesh));
    // Clearing the log here means that an "out of range" line found below comes from the weight
    // calls and not from the setup.
    world().Debug().Clear();
    r->SetBlendShapeWeight(c.index, 42);
    EXPECT_EQ(r->GetBlendShapeWeight(c.index), c.kept ? 42.0f : 0.0f);
    EXPECT_EQ(world().Debug().Contains("out of range"), !c.kept);
}

// The Beard cases sit on both sides of its limits: 2 is its last valid index, while 3 and -1 fall
// just outside. Index 6 is kept on Base but not on Beard, so the limit follows the mesh. Without a
// mesh even index 0 is refused.
INSTANTIATE_TEST_SUITE_P(Meshes, BlendShapeTest,
                         ::testing::Values(BlendCase{"Base", 6, true}, BlendCase{"Base", 2, true},
                                           BlendCase{"Beard", 6, false}, BlendCase{"Beard", 3, false},
                                           BlendCase{"Beard", -1, false}, BlendCase{"Beard", 2, true},
                                           BlendCase{"", 0, false}));

TEST_F(MaterialTest, BlendShapesByNameAndWeightsThatAreNotNumbers) {
    auto* r = MakeFighterMesh("A");
    EXPECT_EQ(r->sharedMesh()->GetBlendShapeIndex("Fat"), 2);
    EXPECT_EQ(r->sharedMesh()->GetBlendShapeIndex("Afro"), -1);
    r->SetBlendShapeWeight(2, 30);
    // A weight that is not a number is ignored and the earlier 30 stays.
    r->SetBlendShapeWeight(2, std::nanf(""));
    EXPECT_EQ(r->GetBlendShapeWeight(2), 30.0f);
    r->SetSharedMesh(res().Load<Mesh>("Meshes/Beard"));
    EXPECT_EQ(r->GetBlendShapeWeight(2), 0.0f) << "a new mesh starts at rest";
}

}  // namespace
}  // namespace mma
