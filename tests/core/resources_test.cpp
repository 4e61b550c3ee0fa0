#include "platform/core/resources.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

class Thing : public Component {
public:
    int value = 0;
    Ref<Transform> part;
};

void BuildThing(World& w, GameObject& root, const Json& values) {
    auto* t = root.AddComponent<Thing>();
    t->value = values.value("value", 0);
    t->part = w.CreateGameObject("Part", root.transform())->transform();
}
MMA_PREFAB("TestThing", BuildThing);

class ResourcesTest : public test::WorldTest {
protected:
    ResourcesTest() {
        nextSettings().contentFolder = std::filesystem::path(__FILE__).parent_path() / "content";
        Reopen();
    }
    Resources& res() { return world().Get<Resources>(); }
};

TEST_F(ResourcesTest, AFolderLoadsInItsIndexOrderAndOnePathGivesOneSharedTemplate) {
    auto things = res().LoadAll<Thing>("Things");
    ASSERT_EQ(things.size(), 2u);
    EXPECT_EQ(things[0]->value, 26) << "index order, not name order";
    EXPECT_EQ(things[1]->value, 1);
    EXPECT_EQ(res().Load<Thing>("Things/Alpha"), things[1]);
    EXPECT_EQ(res().Load<GameObject>("Things/Zeta")->name, "Zeta");
    EXPECT_EQ(res().Load<Thing>("Things/Sub/Deep")->value, 99);
    auto* tex = res().Load<Texture>("Things/Skin1");
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width, 512);
    EXPECT_EQ(tex->height, 256);
    EXPECT_EQ(res().Load<Sprite>("Things/Icon"), res().Load<Sprite>("Things/Icon"));
}

TEST_F(ResourcesTest, ATemplateNeverRunsButItsInstancesDo) {
    GameObject* tmpl = res().Load<GameObject>("Things/Alpha");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_TRUE(tmpl->isTemplate());
    EXPECT_EQ(world().Find("Alpha"), nullptr);
    GameObject* inst = world().Instantiate(tmpl);
    auto* thing = inst->GetComponent<Thing>();
    EXPECT_EQ(thing->value, 1);
    EXPECT_EQ(thing->part.get(), inst->transform()->Find("Part"));
    thing->value = 5;
    EXPECT_EQ(tmpl->GetComponent<Thing>()->value, 1);
}

TEST_F(ResourcesTest, ADestroyedTemplateIsLoadedAfresh) {
    Ref<GameObject> first = res().Load<GameObject>("Things/Alpha");
    ASSERT_TRUE(first);
    world().Destroy(first.get());
    Frames(1);
    ASSERT_FALSE(first);
    GameObject* again = res().Load<GameObject>("Things/Alpha");
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->IsDestroyed());
    EXPECT_EQ(again->GetComponent<Thing>()->value, 1);
    EXPECT_TRUE(res().Exists("Things/Alpha"));
}

TEST_F(ResourcesTest, MissingUnsafeAndBrokenEntriesGiveNothingAndALine) {
    const char* paths[] = {"Things/Nope", "Things/../Things/Alpha", "Nowhere/X", "Things/NoFile", "Things/BadPrefab",
                           "/etc/passwd", "Broken/X", "Things/Sub\\Deep"};
    for (const char* p : paths) {
        world().Debug().Clear();
        EXPECT_EQ(res().Load(p), nullptr) << p;
        EXPECT_FALSE(world().Debug().Lines().empty()) << p;
    }
    EXPECT_TRUE(res().LoadAll("Nowhere").empty());
}

TEST_F(ResourcesTest, AFieldOfTheWrongTypeReadsAsItsDefault) {
    auto* odd = res().Load<Texture>("Things/OddSkin");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->width, 0);
    EXPECT_EQ(odd->height, 64);
    EXPECT_EQ(res().Load("Things/OddKind"), nullptr) << "taken for a template whose file is missing";
}

TEST_F(ResourcesTest, ADataFileIsReadFromItsOwnFolderOnly) {
    auto* table = res().Load<JsonAsset>("Things/Table");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->data.value("value", 0), 1);
    for (const char* p : {"Things/NoTable", "Things/OutsideTable"}) {
        world().Debug().Clear();
        EXPECT_EQ(res().Load(p), nullptr) << p;
        EXPECT_TRUE(world().Debug().Contains("is unreadable")) << p;
    }
}

}  // namespace
}  // namespace mma
