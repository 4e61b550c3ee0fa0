// The named-descendant search and the body model every fighter template and "PrefabMeshes/" body
// shares: the names the dressing and the fight look for, and the assets behind them.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "foundation/fighter_model.h"
#include "foundation/fighter_stats.h"
#include "foundation/skin_script.h"
#include "foundation/transform_deep_child_extension.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/skinned_mesh_renderer.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

using Deep = TransformDeepChildExtension;

// Builds small trees by hand, so that each test fixes the order of siblings and the depth of the
// matches itself.
class FindDeepChildTest : public test::WorldTest {
protected:
    // A null parent makes a root object. Children are found in the order they are added, and the
    // tests below depend on that order.
    GameObject* Add(const std::string& name, GameObject* parent) {
        return world().CreateGameObject(name, parent ? parent->transform() : nullptr);
    }
    GameObject* Found(GameObject* parent, const std::string& name) {
        Transform* t = Deep::FindDeepChild(parent->transform(), name);
        return t ? t->gameObject() : nullptr;
    }
};

TEST_F(FindDeepChildTest, ADirectChildBeatsADeeperMatchInsideAnEarlierSibling) {
    GameObject* root = Add("Model", nullptr);
    // Added before the direct "Shorts", so a plain depth-first walk would enter the rig and return
    // the one under the pelvis. The search must look at all direct children before it descends.
    GameObject* rig = Add("Rig", root);
    GameObject* deep = Add("Shorts", Add("Pelvis", rig));
    GameObject* direct = Add("Shorts", root);
    EXPECT_EQ(Found(root, "Shorts"), direct);
    // Below the rig the deep one is the only match.
    EXPECT_EQ(Found(rig, "Shorts"), deep);
}

TEST_F(FindDeepChildTest, TheFirstChildsWholeSubtreeIsSearchedBeforeTheSecondChild) {
    GameObject* root = Add("Model", nullptr);
    GameObject* first = Add("A", root);
    // The innermost call runs first, which gives Model/A/A1/A2/Head. The other Head lies at
    // Model/B/Head, two levels higher, and still loses because A comes before B.
    GameObject* deepInFirst = Add("Head", Add("A2", Add("A1", first)));
    GameObject* second = Add("B", root);
    Add("Head", second);  // shallower, but in the later sibling: not breadth-first
    EXPECT_EQ(Found(root, "Head"), deepInFirst);

    // Inside each subtree the same rule holds: A's own direct child wins over A1's deeper one.
    GameObject* directInFirst = Add("Head", first);
    EXPECT_EQ(Found(root, "Head"), directInFirst);
}

TEST_F(FindDeepChildTest, NeverTheParentItselfAndNullForAMissingName) {
    GameObject* root = Add("Mesh", nullptr);
    Add("Bip001", root);
    EXPECT_EQ(Found(root, "Mesh"), nullptr);
    EXPECT_EQ(Found(root, "Nothing"), nullptr);
    EXPECT_EQ(Found(root, "bip001"), nullptr) << "names match exactly";
    // A null parent is a valid argument and finds nothing, so callers need no check of their own
    // before searching.
    EXPECT_EQ(Deep::FindDeepChild(nullptr, "Mesh"), nullptr);
}

class FighterModelTest : public test::WorldTest {
protected:
    Resources& res() { return world().Get<Resources>(); }
    static GameObject* Child(const GameObject* model, std::string_view name) {
        Transform* t = Deep::FindDeepChild(model->transform(), name);
        return t ? t->gameObject() : nullptr;
    }
    // Lists the hairs first, then the beards, and keeps the first use of a name found in both
    // folders, such as "NoHair". The structure test expects the head's children in this same
    // order.
    std::vector<std::string> HeadItems() {
        std::vector<std::string> names;
        for (const char* folder : {"HairsPrefab", "BeardsPrefab"})
            for (SkinScript* s : res().LoadAll<SkinScript>(folder))
                if (std::find(names.begin(), names.end(), s->NameString) == names.end()) names.push_back(s->NameString);
        return names;
    }
};

TEST_F(FighterModelTest, EveryFighterTemplateAndEveryBodyHasTheSameNamedStructure) {
    // The order matters: the checks after the loop pick models by index, with the BasePants body
    // at 1 and the My_LW_Fighter template at 2.
    std::vector<GameObject*> models = {res().Load<GameObject>("PrefabMeshes/Base"),
                                       res().Load<GameObject>("PrefabMeshes/BasePants"),
                                       res().Load<GameObject>("Fighters/My_LW_Fighter"),
                                       res().Load<GameObject>("Fighters/Abebe")};
    const std::vector<std::string> items = HeadItems();
    // Guards the loop over the items, which would pass without checking anything if the folders
    // loaded empty.
    ASSERT_GE(items.size(), 15u);
    for (GameObject* model : models) {
        ASSERT_NE(model, nullptr);
        SCOPED_TRACE(model->name);
        EXPECT_NE(model->GetComponent<Animator>(), nullptr);
        for (const ModelBone& bone : kModelBones) {
            GameObject* b = Child(model, bone.name);
            ASSERT_NE(b, nullptr) << bone.name;
            // An empty parent in the bone table stands for the model's root object, whose name
            // differs from model to model.
            const std::string parent = bone.parent.empty() ? model->name : std::string(bone.parent);
            EXPECT_EQ(b->transform()->parent()->gameObject()->name, parent) << bone.name;
        }
        GameObject* head = Child(model, kHeadBone);
        // One more than the items because the head nub takes index 0, which moves item i to child
        // i + 1.
        ASSERT_EQ(head->transform()->childCount(), static_cast<int>(items.size()) + 1);
        EXPECT_EQ(head->transform()->GetChild(0)->gameObject()->name, kHeadNub);
        for (std::size_t i = 0; i < items.size(); ++i) {
            GameObject* item = head->transform()->GetChild(static_cast<int>(i) + 1)->gameObject();
            EXPECT_EQ(item->name, items[i]);
            EXPECT_FALSE(item->activeSelf()) << item->name << " waits for the dressing";
            // These two are the items whose shapes take the fighter's Fat, so they need a skinned
            // renderer. Each other item has a plain one, and no item has both.
            const bool fatBeard = item->name == "Beard Wood" || item->name == "BeardGar";
            auto* skinned = item->GetComponent<SkinnedMeshRenderer>();
            EXPECT_EQ(skinned != nullptr, fatBeard) << item->name;
            EXPECT_EQ(item->GetComponent<MeshRenderer>() != nullptr, !fatBeard) << item->name;
            // The members set a beard's fat on shape 1 or 2, so both must exist.
            if (skinned) {
                EXPECT_GE(skinned->blendShapeCount(), 3) << item->name;
            }
        }

        auto* body = Child(model, kBodyMeshObject)->GetComponent<SkinnedMeshRenderer>();
        ASSERT_NE(body, nullptr);
        // Shape indices start at 0, so reaching shape 6 takes at least seven shapes.
        EXPECT_GE(body->blendShapeCount(), 7) << "shapes 2, 3, 5 and 6 are dressed";
        // The dressing addresses these slots by number, 0 for the skin and 1 for the gloves, so
        // swapping them in the asset would put textures on the wrong part.
        EXPECT_EQ(body->materialCount(), 2) << "the body, then the gloves";
        auto* shorts = Child(model, kShortsObject)->GetComponent<SkinnedMeshRenderer>();
        ASSERT_NE(shorts, nullptr);
        // Shapes 0 and 1 take Fat and Muscle when the shorts are dressed.
        EXPECT_GE(shorts->blendShapeCount(), 2);
        EXPECT_EQ(shorts->materialCount(), 1);
    }
    EXPECT_EQ(Child(models[1], kBodyMeshObject)->GetComponent<SkinnedMeshRenderer>()->sharedMesh()->name, "BasePants");
    EXPECT_EQ(Child(models[2], kBodyMeshObject)->GetComponent<SkinnedMeshRenderer>()->sharedMesh()->name, "Base");
    // The assets are shared; only dressing makes a renderer its own material.
    EXPECT_EQ(Child(models[0], kBodyMeshObject)->GetComponent<SkinnedMeshRenderer>()->sharedMaterial(),
              Child(models[3], kBodyMeshObject)->GetComponent<SkinnedMeshRenderer>()->sharedMaterial());
    // Finding and loading the models must log nothing. The message is evaluated only on failure,
    // when the list has a first line.
    EXPECT_TRUE(world().Debug().Lines().empty()) << world().Debug().Lines().front().text;
}

TEST_F(FighterModelTest, AnInstanceCarriesTheModelWithItsNamesAndInactiveHeadChildren) {
    // The checks run on an instance because that is what gets dressed: names, parents and inactive
    // states must all survive the copying.
    GameObject* copy = world().Instantiate(res().Load<GameObject>("Fighters/My_LW_Fighter"));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetComponent<FighterStats>(), nullptr);
    GameObject* hair = Child(copy, "Buzz Cut");
    ASSERT_NE(hair, nullptr);
    EXPECT_EQ(hair->transform()->parent()->gameObject()->name, kHeadBone);
    // The dressing switches on the chosen hair itself, so a copy that arrived with its items
    // active would show all of them at once.
    EXPECT_FALSE(hair->activeInHierarchy());
    EXPECT_NE(Child(copy, kShortsObject), nullptr);
}

}  // namespace
}  // namespace mma
