// Dressing a body model from a fighter's values: the reference member step by step, the stock body,
// the fight's single pass over the head, and the differences of the fifteen members.
#include <string>

#include <gtest/gtest.h>

#include "foundation/fighter_dressing.h"
#include "foundation/fighter_model.h"
#include "foundation/fighter_record.h"
#include "foundation/fighter_stats.h"
#include "foundation/record_reader.h"
#include "foundation/show_prefab_fighter_visual.h"
#include "foundation/transform_deep_child_extension.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/skinned_mesh_renderer.h"
#include "tests/foundation/test_looks.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

using FS = FighterStats;
using M = DressingMember;

// The float divisor keeps the fractions: 165 / 255.0f is about 0.647, while integer division would
// give 0.
const Color kOrange{165 / 255.0f, 107 / 255.0f, 70 / 255.0f, 1.0f};

// Each test pairs a fresh body from Model() with a fresh fighter from Fighter() and joins them
// through Dress(), so no looks carry over from one model to the next. Body() and ShortsOf() reach
// the two renderers that most expectations read.
class DressingTest : public test::WorldTest {
protected:
    Resources& res() { return world().Get<Resources>(); }
    // Returns a new instance on each call, which lets a test dress one model and hold a second one
    // against it.
    GameObject* Model(const char* body = "Base") {
        return world().Instantiate(res().Load<GameObject>(std::string("PrefabMeshes/") + body));
    }
    // Gives null when no descendant has the name. Tests that expect an object to be gone compare
    // this result with nullptr.
    static GameObject* Child(GameObject* model, std::string_view name) {
        Transform* t = TransformDeepChildExtension::FindDeepChild(model->transform(), name);
        return t ? t->gameObject() : nullptr;
    }
    // The search result is dereferenced at once, so the model must still have its body mesh
    // object. ShortsOf has the same precondition and cannot be used once the shorts are removed.
    static SkinnedMeshRenderer* Body(GameObject* model) {
        return Child(model, kBodyMeshObject)->GetComponent<SkinnedMeshRenderer>();
    }
    static SkinnedMeshRenderer* ShortsOf(GameObject* model) {
        return Child(model, kShortsObject)->GetComponent<SkinnedMeshRenderer>();
    }
    // Expectations compare texture pointers, not contents, so they rely on loading one path twice
    // giving the same object.
    Texture* Tex(const std::string& path) { return res().Load<Texture>(path); }

    // A fighter whose every look differs from what the model starts with.
    FighterStats& Fighter() {
        // The reference points into an instance held by the world, so a test may change any field
        // without touching the loaded fighter. A second call makes a second fighter.
        auto& f = *world().Instantiate(res().Load<GameObject>("Fighters/My_LW_Fighter"))->GetComponent<FighterStats>();
        test::SetDistinctLooks(f);
        // Set after the distinct looks so that these two values win. "Base" is a name for which
        // the body and shorts shapes are set, and without pants the shorts stay on the model to be
        // examined.
        f.Prefab_MeshName = "Base";
        f.PantsBool = false;
        return f;
    }
    // The body renderer is found anew on each call and passed beside the model, because the
    // dressing takes the two separately.
    void Dress(GameObject* model, FighterStats& f, M member) { ChangeTextures(world(), Body(model), f, model, member); }
};

TEST_F(DressingTest, TheReferenceDressesADressableBodyStepByStep) {
    GameObject* model = Model();
    // Never dressed: it is the control that shows at the end whether a change leaked into shared
    // assets.
    GameObject* other = Model();
    FighterStats& f = Fighter();
    auto* visual = world().CreateGameObject("View")->AddComponent<Show_PrefabFighterVisual>();
    // Both the renderer and the model object are handed over before ShowFighter, which gets only
    // the fighter as its argument. This test goes through the component, while the others call
    // ChangeTextures directly.
    visual->PlayerMesh = Body(model);
    visual->PlayerGO = model;
    visual->ShowFighter(f);

    Material* skin = Body(model)->material(0);
    EXPECT_EQ(skin->GetTexture("_DiffuseBase"), Tex("Skins/Skin7"));
    EXPECT_EQ(skin->GetTexture("_NormalMap"), Tex("Normalmap/Body normal 3"));
    EXPECT_EQ(skin->GetTexture("_Spec"), Tex("SpecularMap/Spec Matte"));
    EXPECT_EQ(skin->GetTexture("_Overlay_copy"), Tex("Tattoos/Koi Sleeve"));
    EXPECT_EQ(Body(model)->GetBlendShapeWeight(2), 40.0f) << "blend 2 is Fat";
    EXPECT_EQ(Body(model)->GetBlendShapeWeight(3), 60.0f) << "blend 3 is Muscle";
    // The fighter does carry a value for this shape: members that dress shapes 5 and 6 put 0.25
    // here. A zero therefore shows that the step was left out, not that the input was empty.
    EXPECT_EQ(Body(model)->GetBlendShapeWeight(5), 0.0f) << "the reference leaves the skin's shapes";
    // Slot 1 holds the gloves and slot 0 the skin. The gloves texture ends up as the main texture
    // of both, while the skin's own maps sit in separate named properties and survive.
    EXPECT_EQ(Body(model)->material(1)->mainTexture(), Tex("Gloves/Red Gloves"));
    EXPECT_EQ(skin->mainTexture(), Tex("Gloves/Red Gloves")) << "the last step";

    GameObject* hair = Child(model, "Mohawk");
    EXPECT_TRUE(hair->activeSelf());
    EXPECT_EQ(hair->GetComponent<MeshRenderer>()->material()->color(), kOrange);
    EXPECT_EQ(f.HairColorSetup, kOrange);
    // Head items start inactive and only the chosen ones are switched on, so an item the fighter
    // does not wear stays hidden.
    EXPECT_FALSE(Child(model, "Buzz Cut")->activeSelf());
    GameObject* beard = Child(model, "Beard Wood");
    EXPECT_TRUE(beard->activeSelf());
    EXPECT_EQ(beard->GetComponent<SkinnedMeshRenderer>()->material()->color(), kOrange) << "the beard takes the hair colour";
    EXPECT_EQ(beard->GetComponent<SkinnedMeshRenderer>()->GetBlendShapeWeight(1), 40.0f);

    EXPECT_EQ(ShortsOf(model)->material(0)->mainTexture(), Tex("Shorts/Red Shorts"));
    // The shorts follow the body with other indices: Fat 40 goes to shape 0 here but shape 2 on
    // the body, and Muscle 60 to shape 1 here but shape 3 there.
    EXPECT_EQ(ShortsOf(model)->GetBlendShapeWeight(0), 40.0f);
    EXPECT_EQ(ShortsOf(model)->GetBlendShapeWeight(1), 60.0f);
    EXPECT_EQ(world().Debug().Count("YEH"), 1u);

    // Only this model's own material instances changed.
    EXPECT_EQ(Body(other)->sharedMaterial()->GetTexture("_DiffuseBase"), Tex("Skins/Skin1"));
    EXPECT_EQ(Body(other)->GetBlendShapeWeight(2), 0.0f);
    EXPECT_FALSE(Child(other, "Mohawk")->activeSelf());
    // Two distinct material objects, so a texture set on one model cannot show on the other.
    EXPECT_NE(Body(model)->material(0), Body(other)->material(0));
}

TEST_F(DressingTest, AValueThatNamesNoMemberDressesNothing) {
    GameObject* model = Model();
    FighterStats& f = Fighter();
    // 99 matches no member in the table below. The call must report it and return before its first
    // write, so both the skin and the head are checked for their starting state.
    Dress(model, f, static_cast<M>(99));
    EXPECT_EQ(Body(model)->sharedMaterial()->GetTexture("_DiffuseBase"), Tex("Skins/Skin1"));
    EXPECT_FALSE(Child(model, "Mohawk")->activeSelf());
    EXPECT_TRUE(world().Debug().Contains("no such dressing member"));
}

TEST_F(DressingTest, AStockBodyTakesOnlyTheSkinAndTheTattoo) {
    GameObject* model = Model();
    FighterStats& f = Fighter();
    // The fighter's mesh name picks the steps, not the mesh itself: the model here is still a Base
    // body. The fighter also still names red gloves, a Mohawk and red shorts, and these must all
    // be ignored.
    f.Prefab_MeshName = "Stock1";
    Dress(model, f, M::Show_PrefabFighterVisual);
    Material* skin = Body(model)->material(0);
    EXPECT_EQ(skin->GetTexture("_DiffuseBase"), Tex("Skins/Skin7"));
    EXPECT_EQ(skin->GetTexture("_Spec"), Tex("SpecularMap/Spec Matte"));
    EXPECT_EQ(skin->GetTexture("_Overlay_copy"), Tex("Tattoos/Koi Sleeve"));
    EXPECT_EQ(Body(model)->GetBlendShapeWeight(2), 0.0f);
    EXPECT_EQ(skin->mainTexture(), Tex("Gloves/Black Gloves")) << "as modelled";
    EXPECT_EQ(Body(model)->material(1)->mainTexture(), Tex("Gloves/Black Gloves"));
    EXPECT_FALSE(Child(model, "Mohawk")->activeSelf());
    EXPECT_FALSE(Child(model, "Beard Wood")->activeSelf());
    EXPECT_EQ(ShortsOf(model)->material(0)->mainTexture(), Tex("Shorts/Black Shorts"));
    EXPECT_FALSE(world().Debug().Contains("YEH"));
}

TEST_F(DressingTest, TheTemplatesOwnBodyTakesTheItemsButNoBodyShapes) {
    GameObject* model = Model();
    FighterStats& f = Fighter();
    // This value is treated neither as a stock body nor as Base or BasePants, so the items go on
    // while the body and shorts shapes stay at 0, although the model is a Base body.
    f.Prefab_MeshName = "";
    Dress(model, f, M::Show_PrefabFighterVisual);
    EXPECT_EQ(Body(model)->GetBlendShapeWeight(2), 0.0f);
    EXPECT_EQ(Body(model)->GetBlendShapeWeight(3), 0.0f);
    EXPECT_EQ(Body(model)->material(1)->mainTexture(), Tex("Gloves/Red Gloves"));
    EXPECT_EQ(Body(model)->material(0)->mainTexture(), Tex("Gloves/Red Gloves"));
    EXPECT_TRUE(Child(model, "Mohawk")->activeSelf());
    EXPECT_TRUE(Child(model, "Beard Wood")->activeSelf());
    EXPECT_EQ(ShortsOf(model)->material(0)->mainTexture(), Tex("Shorts/Red Shorts"));
    EXPECT_EQ(ShortsOf(model)->GetBlendShapeWeight(0), 0.0f) << "shorts shapes only on Base or BasePants";
}

TEST_F(DressingTest, AnEmptyTattooKeepsTheOverlayAndAMissingTextureClearsItsProperty) {
    GameObject* model = Model();
    // The overlay starts as a texture other than the fighter's usual Koi Sleeve, so a kept overlay
    // can be told from a cleared or replaced one.
    Body(model)->material(0)->SetTexture("_Overlay_copy", Tex("Tattoos/Compass"));
    FighterStats& f = Fighter();
    f.Tattoo_Name = "";
    f.Skin_Name = "NoSuchSkin";
    // Appended to the gloves folder, this would reach the real Red Gloves texture if the path were
    // normalised. The null main textures below show that the parent step is not followed.
    f.Gloves_Name = "../Gloves/Red Gloves";
    // Drops lines logged during setup, so that the count at the end covers the dressing alone.
    world().Debug().Clear();
    Dress(model, f, M::Show_PrefabFighterVisual);
    Material* skin = Body(model)->material(0);
    EXPECT_EQ(skin->GetTexture("_Overlay_copy"), Tex("Tattoos/Compass"));
    EXPECT_EQ(skin->GetTexture("_DiffuseBase"), nullptr);
    EXPECT_EQ(skin->mainTexture(), nullptr);
    EXPECT_EQ(Body(model)->material(1)->mainTexture(), nullptr);
    EXPECT_EQ(skin->GetTexture("_NormalMap"), Tex("Normalmap/Body normal 3")) << "the others still dress";
    EXPECT_EQ(world().Debug().Lines().size(), 1u) << "only the shorts' line: a missing texture is not reported";
}

TEST_F(DressingTest, PantsRemoveTheShortsAtTheEndOfTheFrame) {
    GameObject* model = Model();
    FighterStats& f = Fighter();
    f.PantsBool = true;
    Dress(model, f, M::Show_PrefabFighterVisual);
    EXPECT_NE(Child(model, kShortsObject), nullptr) << "still there during the frame";
    // Removal is deferred, so one frame has to pass before the search stops finding the shorts.
    // Code running in the same frame as the dressing can still reach them.
    Frames(1);
    EXPECT_EQ(Child(model, kShortsObject), nullptr);
}

TEST_F(DressingTest, TheFightKeepsOnlyWhatTheFighterWearsOnTheHead) {
    GameObject* model = Model();
    GameObject* head = Child(model, kHeadBone);
    // Held by Ref because the object is destroyed during the test: a Ref then compares equal to
    // null, where a raw pointer would dangle.
    Ref<GameObject> cap = world().CreateGameObject("Cap", head->transform());
    // A child with this name outlives the clearing of the head even though it is neither the
    // fighter's hair nor his beard.
    Ref<GameObject> kept = world().CreateGameObject("NotDestroy", head->transform());
    // Taken after the two extra children are added, so that an equal count after the call proves
    // the removals are deferred.
    const int before = head->transform()->childCount();
    FighterStats& f = Fighter();
    Dress(model, f, M::SpawnScript);
    EXPECT_EQ(head->transform()->childCount(), before) << "nothing goes during the call";
    Frames(1);
    EXPECT_EQ(cap, nullptr);
    EXPECT_NE(kept, nullptr);
    EXPECT_EQ(Child(model, "Buzz Cut"), nullptr);
    GameObject* hair = Child(model, "Mohawk");
    GameObject* beard = Child(model, "Beard Wood");
    ASSERT_NE(hair, nullptr);
    ASSERT_NE(beard, nullptr);
    EXPECT_TRUE(hair->activeSelf());
    EXPECT_EQ(hair->GetComponent<MeshRenderer>()->material()->color(), kOrange);
    EXPECT_EQ(beard->GetComponent<SkinnedMeshRenderer>()->GetBlendShapeWeight(1), 40.0f);
    // The three are Mohawk, Beard Wood and NotDestroy. Everything else under the head bone has
    // gone, including the items the fighter does not wear.
    EXPECT_EQ(head->transform()->childCount(), 3);

    // One child that is both the hair and the beard ("NoHair" is in both lists) is dressed and kept.
    GameObject* bald = Model();
    // Both names now lead to the same child. It must not be dropped for failing one of the two
    // matches, and a new model is used because the first has already lost its spare items.
    f.Hair_Name = f.Beard_Name = "NoHair";
    Dress(bald, f, M::SpawnScript);
    Frames(1);
    ASSERT_NE(Child(bald, "NoHair"), nullptr);
    EXPECT_TRUE(Child(bald, "NoHair")->activeSelf());
    // One child, not two as with a separate hair and beard, and no NotDestroy, since that was
    // added only to the first model.
    EXPECT_EQ(Child(bald, kHeadBone)->transform()->childCount(), 1);
}

TEST_F(DressingTest, ShortsDrawnAsAPlainMeshTakeClothesInTheReferenceAndNothingInTheFight) {
    // The reference runs first. Had it written its Clothes texture to the shared material, the
    // fight's turn would start from that texture and its Black Shorts expectation would fail.
    for (M member : {M::Show_PrefabFighterVisual, M::SpawnScript}) {
        GameObject* model = Model();
        // Renaming the modelled shorts leaves the new object as the only match for the name. It
        // has a MeshRenderer and no skinned one, which is the case under test.
        Child(model, kShortsObject)->name = "Modelled Shorts";
        GameObject* plain = world().CreateGameObject(std::string(kShortsObject), model->transform());
        auto* renderer = plain->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(LoadMaterial(world(), "Models/Shorts Material"));
        Dress(model, Fighter(), member);
        EXPECT_EQ(renderer->material()->mainTexture(),
                  member == M::SpawnScript ? Tex("Shorts/Black Shorts") : Tex("Clothes/Red Shorts"));
    }
}

TEST_F(DressingTest, EveryStockFighterLoadsOntoItsTemplateAndDressesCleanly) {
    for (FighterStats* stock : res().LoadAll<FighterStats>("Fighters")) {
        SCOPED_TRACE(stock->Name);
        // The stock fighter is saved and then read back into a copy, so the dressing works from
        // values that have passed through a record, not from the asset's own.
        ASSERT_TRUE(FighterRecord::Write(world(), *stock, stock->Name, RecordWriter::Store_Fighter, false));
        GameObject* copy = world().Instantiate(stock->gameObject());
        // Instancing and writing are outside the check, so their lines are dropped here. Loading
        // the record and dressing must then log nothing.
        world().Debug().Clear();
        ASSERT_TRUE(Load_Saved_PlayerStats_To_GO(world(), copy, stock->Name, RecordReader::SpawnScript));
        FighterStats& f = *copy->GetComponent<FighterStats>();
        // The body is chosen by the mesh name that came back from the record, so a name without a
        // matching body stops the test at the next assertion.
        GameObject* model = Model(f.Prefab_MeshName.c_str());
        ASSERT_NE(model, nullptr);
        Dress(model, f, M::SpawnScript);
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(world().Debug().Lines().empty()) << world().Debug().Lines().front().text;
        EXPECT_EQ(Body(model)->material(0)->GetTexture("_DiffuseBase"), Tex("Skins/" + f.Skin_Name));
        EXPECT_NE(Body(model)->material(1)->mainTexture(), nullptr);
        ASSERT_NE(Child(model, f.Hair_Name), nullptr);
        EXPECT_TRUE(Child(model, f.Hair_Name)->activeSelf());
        EXPECT_TRUE(Child(model, f.Beard_Name)->activeSelf());
        // With pants the shorts are due for removal, so their texture is not checked.
        if (!f.PantsBool) {
            EXPECT_EQ(ShortsOf(model)->material(0)->mainTexture(), Tex("Shorts/" + f.Shorts_Name));
        }
    }
}

// ---- the members' differences ----

enum class ShortsOutcome { Unchanged, ShortsTexture, ClothesTexture };
// One row of expected results per member. Rows are filled by position, so a field added or moved
// here means changing each row of kMembers in step.
struct MemberCase {
    M member;
    // Also used as the suffix of the generated test's name, so it must be unique and hold only
    // letters, digits and underscores.
    const char* name;
    // The skin is looked up by the fighter's Name instead of Skin_Name: "Skins/Skin3" instead of
    // "Skins/Skin7" in the test.
    bool skinBySaveName;
    bool tattoo;
    // The first flag covers body shapes 2 and 3 (40 and 60), the second shapes 5 and 6 (0.25 and
    // 0.75). A member sets both shapes of a pair or neither.
    bool shapes23, shapes56;
    // Concerns only a skinned renderer on the hair. The plain renderer is coloured by each member
    // and needs no flag.
    bool hairSkinnedColoured;
    bool beardSkinnedColoured;
    int woodBlend, garBlend;  // the shape that takes Fat on "Beard Wood" and "BeardGar", -1 none
    // True where children of the head that the fighter does not wear are removed.
    bool onePass;
    ShortsOutcome shorts;
    bool shortsShapes;
    bool logsYeh;
    bool logsBody;
};

// To read a row: SelectionScene puts Fat on shape 2 of "Beard Wood" and on no shape of "BeardGar",
// and leaves the shorts as modelled. NameOf searches this table too, so a member without a row has
// no name in traces.
const MemberCase kMembers[] = {
    {M::Show_PrefabFighterVisual, "Show_PrefabFighterVisual", false, true, true, false, false, true, 1, 1, false,
     ShortsOutcome::ShortsTexture, true, true, false},
    {M::SelectionScene, "SelectionScene", false, true, true, true, true, true, 2, -1, false, ShortsOutcome::Unchanged,
     false, false, false},
    {M::ShowMultiplayerFighter, "ShowMultiplayerFighter", false, true, true, true, true, true, 2, -1, false,
     ShortsOutcome::Unchanged, false, false, false},
    {M::Show_Club_Fighters, "Show_Club_Fighters", false, true, true, true, true, true, 2, -1, false,
     ShortsOutcome::Unchanged, false, false, false},
    {M::ChallengeSelection, "ChallengeSelection", false, true, true, true, true, true, 2, -1, false,
     ShortsOutcome::Unchanged, false, false, false},
    {M::Career, "Career", false, true, true, true, true, true, 2, -1, false, ShortsOutcome::Unchanged, false, false,
     true},
    {M::Abillity_Script, "Abillity_Script", false, true, true, true, true, true, 1, -1, false, ShortsOutcome::Unchanged,
     false, false, false},
    {M::Load_Career_Fighters, "Load_Career_Fighters", false, true, true, true, true, true, 1, -1, false,
     ShortsOutcome::Unchanged, false, false, false},
    {M::Moves_Custom, "Moves_Custom", false, true, true, false, true, true, 1, -1, false, ShortsOutcome::Unchanged,
     false, false, false},
    {M::Create_CustomizeCharacter, "Create_CustomizeCharacter", false, false, true, false, false, true, 1, -1, false,
     ShortsOutcome::Unchanged, false, false, false},
    {M::Store_Fighter, "Store_Fighter", false, false, true, true, true, true, -1, -1, false, ShortsOutcome::Unchanged,
     false, false, false},
    {M::GroundMoves, "GroundMoves", false, true, true, false, false, true, 1, 1, false, ShortsOutcome::ShortsTexture,
     true, false, false},
    {M::CareerSelection, "CareerSelection", false, true, true, false, false, true, 1, 1, false,
     ShortsOutcome::ShortsTexture, true, false, false},
    {M::Show_Your_Fighter, "Show_Your_Fighter", true, false, false, false, false, false, -1, -1, false,
     ShortsOutcome::ClothesTexture, false, false, false},
    {M::SpawnScript, "SpawnScript", false, true, true, true, true, true, 1, -1, true, ShortsOutcome::ShortsTexture, true,
     false, false},
};

// GoogleTest finds this by argument-dependent lookup and prints the member's name for a failing
// case instead of the raw bytes of the row.
void PrintTo(const MemberCase& c, std::ostream* os) { *os << c.name; }

const char* NameOf(M member) {
    for (const MemberCase& c : kMembers)
        if (c.member == member) return c.name;
    return "?";
}

class DressingMemberTest : public DressingTest, public ::testing::WithParamInterface<MemberCase> {
protected:
    // The fat-beard shape that `member` set on `beard` (its weight is Fat), or -1.
    int BeardShape(const char* beard, M member) {
        // A new model for each call, so its weights start at 0 and a match can only come from this
        // dressing.
        GameObject* model = Model();
        FighterStats& f = Fighter();
        f.Beard_Name = beard;
        Dress(model, f, member);
        auto* skinned = Child(model, beard)->GetComponent<SkinnedMeshRenderer>();
        // Returns the first shape whose weight equals Fat, 40 here. Untouched shapes hold 0, so
        // the test fighter's Fat must not be 0 or shape 0 would match by mistake.
        for (int shape = 0; shape < skinned->blendShapeCount(); ++shape)
            if (skinned->GetBlendShapeWeight(shape) == f.Fat) return shape;
        return -1;
    }
};

TEST_P(DressingMemberTest, DressesWithItsOwnDifferences) {
    const MemberCase& c = GetParam();
    GameObject* model = Model();
    Ref<GameObject> hair = Child(model, "Mohawk");
    // The Mohawk already has a plain renderer. Adding a skinned one to the same object lets a
    // single dressing show which of the two each member colours.
    auto* hairSkin = hair->AddComponent<SkinnedMeshRenderer>();
    hairSkin->SetSharedMaterial(LoadMaterial(world(), "Models/Hair Material"));
    Ref<GameObject> cap = world().CreateGameObject("Cap", Child(model, kHeadBone)->transform());
    FighterStats& f = Fighter();
    f.Name = "Skin3";  // a save name that is also a skin, so the member that dresses by it shows
    world().Debug().Clear();
    Dress(model, f, c.member);
    // Lets deferred removals take effect before the hair and the cap are compared with null.
    Frames(1);

    Material* skin = Body(model)->material(0);
    EXPECT_EQ(skin->GetTexture("_DiffuseBase"), Tex(c.skinBySaveName ? "Skins/Skin3" : "Skins/Skin7"));
    EXPECT_EQ(skin->GetTexture("_Overlay_copy"), c.tattoo ? Tex("Tattoos/Koi Sleeve") : nullptr);
    EXPECT_EQ(Body(model)->GetBlendShapeWeight(2), c.shapes23 ? 40.0f : 0.0f);
    EXPECT_EQ(Body(model)->GetBlendShapeWeight(3), c.shapes23 ? 60.0f : 0.0f);
    EXPECT_EQ(Body(model)->GetBlendShapeWeight(5), c.shapes56 ? 0.25f : 0.0f);
    EXPECT_EQ(Body(model)->GetBlendShapeWeight(6), c.shapes56 ? 0.75f : 0.0f);
    EXPECT_EQ(Body(model)->material(1)->mainTexture(), Tex("Gloves/Red Gloves"));
    EXPECT_EQ(skin->mainTexture(), Tex("Gloves/Red Gloves")) << "every member ends with the gloves on the body";

    ASSERT_NE(hair, nullptr) << "the hair is never removed";
    EXPECT_TRUE(hair->activeSelf());
    EXPECT_EQ(hair->GetComponent<MeshRenderer>()->material()->color(), kOrange);
    // Comparing two booleans checks both directions: a member that should leave this renderer
    // alone fails if it colours it.
    EXPECT_EQ(hairSkin->material()->color() == kOrange, c.hairSkinnedColoured);
    auto* beard = Child(model, "Beard Wood")->GetComponent<SkinnedMeshRenderer>();
    EXPECT_TRUE(beard->gameObject()->activeSelf());
    EXPECT_EQ(beard->material()->color() == kOrange, c.beardSkinnedColoured);
    EXPECT_EQ(cap == nullptr, c.onePass);

    Material* shorts = ShortsOf(model)->material(0);
    switch (c.shorts) {
        case ShortsOutcome::Unchanged: EXPECT_EQ(shorts->mainTexture(), Tex("Shorts/Black Shorts")); break;
        case ShortsOutcome::ShortsTexture: EXPECT_EQ(shorts->mainTexture(), Tex("Shorts/Red Shorts")); break;
        case ShortsOutcome::ClothesTexture: EXPECT_EQ(shorts->mainTexture(), Tex("Clothes/Red Shorts")); break;
    }
    EXPECT_EQ(ShortsOf(model)->GetBlendShapeWeight(0), c.shortsShapes ? 40.0f : 0.0f);
    EXPECT_EQ(world().Debug().Count("YEH"), c.logsYeh ? 1u : 0u);
    // The member that logs the body writes four lines with this prefix. Two of them are checked in
    // full below, with the values that also go to shapes 2 and 5.
    EXPECT_EQ(world().Debug().Count("Playerer_Script."), c.logsBody ? 4u : 0u);
    if (c.logsBody) {
        EXPECT_TRUE(world().Debug().Contains("Playerer_Script.Fat 40"));
        EXPECT_TRUE(world().Debug().Contains("Playerer_Script.Afrof 0.25"));
    }

    // Each call dresses another model in the same world and may log again, so these two come after
    // the log counts.
    EXPECT_EQ(BeardShape("Beard Wood", c.member), c.woodBlend);
    EXPECT_EQ(BeardShape("BeardGar", c.member), c.garBlend);
}

// Makes one test per row of kMembers, so a failure names its member and the other rows still run.
INSTANTIATE_TEST_SUITE_P(Members, DressingMemberTest, ::testing::ValuesIn(kMembers),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- when the shorts go ----

struct PantsCase {
    M member;
    bool pants;
    const char* shortsName;
    // Used both for the model that is loaded and for the fighter's mesh name, so the two agree in
    // each case.
    const char* body;
    bool removed;
    const char* texture;  // the shorts' texture afterwards when kept
};

// The rows are chosen in contrast. CareerSelection with pants and "Red Shorts" removes the shorts
// on Base but keeps them, still black, on BasePants, while SpawnScript with pants removes them
// even on BasePants. A null texture in a row that keeps the shorts means their main texture was
// cleared.
const PantsCase kPantsCases[] = {
    {M::Show_PrefabFighterVisual, true, "Red Shorts", "Base", true, nullptr},
    {M::Show_PrefabFighterVisual, false, "", "Base", false, nullptr},  // "Shorts/" names nothing
    {M::SelectionScene, true, "", "Base", false, "Shorts/Black Shorts"},
    {M::GroundMoves, true, "", "Base", true, nullptr},
    {M::GroundMoves, false, "", "Base", false, "Shorts/Black Shorts"},
    {M::CareerSelection, true, "Red Shorts", "Base", true, nullptr},
    {M::CareerSelection, true, "Red Shorts", "BasePants", false, "Shorts/Black Shorts"},
    {M::CareerSelection, true, "", "Base", false, "Shorts/Black Shorts"},
    {M::Show_Your_Fighter, true, "Red Shorts", "BasePants", false, "Shorts/Black Shorts"},
    {M::Show_Your_Fighter, true, "Red Shorts", "Base", true, nullptr},
    {M::SpawnScript, true, "", "BasePants", true, nullptr},
    // The fight dresses "NoShorts" as a shorts texture that does not exist.
    {M::SpawnScript, false, "NoShorts", "Base", false, nullptr},
};

TEST_F(DressingTest, EachShortsRuleRemovesOrDressesTheShorts) {
    for (const PantsCase& c : kPantsCases) {
        SCOPED_TRACE(std::string(NameOf(c.member)) + " '" + c.shortsName + "'" + " " + c.body +
                     (c.pants ? " pants" : ""));
        GameObject* model = Model(c.body);
        FighterStats& f = Fighter();
        f.PantsBool = c.pants;
        f.Shorts_Name = c.shortsName;
        f.Prefab_MeshName = c.body;
        Dress(model, f, c.member);
        // The shorts are still found during the frame of the call, so without this step each
        // removing row would fail.
        Frames(1);
        GameObject* shorts = Child(model, kShortsObject);
        EXPECT_EQ(shorts == nullptr, c.removed);
        // Removed shorts have no renderer to read, so the texture is compared only in the rows
        // that keep them.
        if (shorts) {
            EXPECT_EQ(shorts->GetComponent<SkinnedMeshRenderer>()->material()->mainTexture(),
                      c.texture ? Tex(c.texture) : nullptr);
        }
    }
}

}  // namespace
}  // namespace mma
