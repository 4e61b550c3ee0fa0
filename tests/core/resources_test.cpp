/*
 * Loads templates, textures, sprites and data files by path from a content folder and checks
 * sharing, cloning, reloading and failure. A prefab file names a builder registered here, which
 * fills the template's root from the file's values. Loaded objects are shared per path inside a
 * world, while parsed files are shared by all worlds of the process, so the later tests open
 * several worlds and count parses.
 */
#include "platform/core/resources.h"

#include <fstream>

#include "tests/support/world_fixture.h"

namespace mma {
namespace {

class Thing : public Component {
public:
    int value = 0;
    Ref<Transform> part;
};

// Runs on the root it is given and adds to it. A file without "value" gives 0, and part points
// inside the tree so that clones can be checked for their own copy.
void BuildThing(World& w, GameObject& root, const Json& values) {
    auto* t = root.AddComponent<Thing>();
    t->value = values.value("value", 0);
    t->part = w.CreateGameObject("Part", root.transform())->transform();
}
MMA_PREFAB("TestThing", BuildThing);

class ResourcesTest : public test::WorldTest {
protected:
    ResourcesTest() {
        // The folder counts only for a world opened after it is set, so Reopen has to follow. It
        // is found beside this source file.
        nextSettings().contentFolder = std::filesystem::path(__FILE__).parent_path() / "content";
        Reopen();
    }
    Resources& res() { return world().Get<Resources>(); }
};

TEST_F(ResourcesTest, AFolderLoadsInItsIndexOrderAndOnePathGivesOneSharedTemplate) {
    auto things = res().LoadAll<Thing>("Things");
    // The folder's own entries only: the one under Things/Sub, with value 99, is not among the
    // two.
    ASSERT_EQ(things.size(), 2u);
    EXPECT_EQ(things[0]->value, 26) << "index order, not name order";
    EXPECT_EQ(things[1]->value, 1);
    // The same pointer, although one came from loading the folder and the other from its single
    // path.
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
    // A template is not part of the scene, so looking it up by name finds nothing.
    EXPECT_EQ(world().Find("Alpha"), nullptr);
    GameObject* inst = world().Instantiate(tmpl);
    auto* thing = inst->GetComponent<Thing>();
    EXPECT_EQ(thing->value, 1);
    EXPECT_EQ(thing->part.get(), inst->transform()->Find("Part"));
    // The instance has its own fields; writing to it must not alter the template that later clones
    // are made from.
    thing->value = 5;
    EXPECT_EQ(tmpl->GetComponent<Thing>()->value, 1);
}

TEST_F(ResourcesTest, ADestroyedTemplateIsLoadedAfresh) {
    // A Ref, so that the test can tell when the object is gone. The resources must notice too, or
    // they would hand out the destroyed template again.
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
    // Each path fails in its own way. The second would lead back to an existing entry if its ".."
    // were resolved, and is still turned down.
    const char* paths[] = {"Things/Nope", "Things/../Things/Alpha", "Nowhere/X", "Things/NoFile", "Things/BadPrefab",
                           "/etc/passwd", "Broken/X", "Things/Sub\\Deep"};
    for (const char* p : paths) {
        // Cleared for each path, so the line found below was written for this one.
        world().Debug().Clear();
        EXPECT_EQ(res().Load(p), nullptr) << p;
        EXPECT_FALSE(world().Debug().Lines().empty()) << p;
    }
    EXPECT_TRUE(res().LoadAll("Nowhere").empty());
}

TEST_F(ResourcesTest, AFieldOfTheWrongTypeReadsAsItsDefault) {
    auto* odd = res().Load<Texture>("Things/OddSkin");
    ASSERT_NE(odd, nullptr);
    // Only the field of the wrong type falls back to its default; the height beside it is still
    // read.
    EXPECT_EQ(odd->width, 0);
    EXPECT_EQ(odd->height, 64);
    EXPECT_EQ(res().Load("Things/OddKind"), nullptr) << "taken for a template whose file is missing";
}

TEST_F(ResourcesTest, ADataFileIsReadFromItsOwnFolderOnly) {
    auto* table = res().Load<JsonAsset>("Things/Table");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->data.value("value", 0), 1);
    for (const char* p : {"Things/NoTable", "Things/OutsideTable"}) {
        // Both entries must end in the same message, so the log is emptied between them.
        world().Debug().Clear();
        EXPECT_EQ(res().Load(p), nullptr) << p;
        EXPECT_TRUE(world().Debug().Contains("is unreadable")) << p;
    }
}

// Every world of the process reads a file's one parse until the file changes on disk; a file made
// broken is reported in the next world, and mended it loads again.
TEST(ContentCacheTest, WorldsShareAParseUntilTheFileChanges) {
    test::TempFolder data;
    test::TempFolder content;
    auto write = [&](const std::string& name, const std::string& text) {
        // Written beside and renamed over, as an editor saves: a new file even within one clock tick.
        std::ofstream(content.path() / (name + ".tmp")) << text;
        std::filesystem::rename(content.path() / (name + ".tmp"), content.path() / name);
    };
    // Written before the first world opens. A has no kind and is built as a template, while Table
    // is read as plain data.
    write("index.json", R"([{"name": "A"}, {"name": "Table", "kind": "json"}])");
    write("A.json", R"({"prefab": "TestThing", "value": 1})");
    write("Table.json", R"({"value": 7})");
    Settings settings = test::TestSettings(data.path());
    settings.contentFolder = content.path();
    struct Step {
        const char* file;  // rewritten before the world loads; null for none
        const char* text;
        int value;   // A's value, or -1 when A cannot be made
        int parses;  // files parsed by this world
    };
    // Each step works on the files the last one left, so the order matters. In the last, only the
    // index is parsed: A is no longer listed, and the table comes from memory.
    const Step steps[] = {
        {nullptr, nullptr, 1, 3},                                        // the index, A and the table
        {nullptr, nullptr, 1, 0},                                        // all from memory
        {"A.json", R"({"prefab": "TestThing", "value": 2})", 2, 1},      // same size, a new file
        {"A.json", R"({"prefab": "TestThing", "value": 22})", 22, 1},    // another size
        {"A.json", R"({"prefab": "TestThing", "value": )", -1, 1},       // broken: not kept
        {nullptr, nullptr, -1, 1},                                       // and read again
        {"A.json", R"({"prefab": "TestThing", "value": 3})", 3, 1},
        {"index.json", R"([{"name": "Table", "kind": "json"}])", -1, 1},  // A is gone from the index
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text ? step.text : "unchanged");
        if (step.file) write(step.file, step.text);
        // The counter runs on for the whole process, so only the difference tells what this world
        // parsed.
        const int before = ContentCache::parses();
        // A new world for each step has no loaded objects of its own, so any parse saved is owed
        // to the shared cache.
        World world(settings);
        auto& res = world.Get<Resources>();
        Thing* a = res.Load<Thing>("A");
        EXPECT_EQ(a ? a->value : -1, step.value);
        if (!a) {
            EXPECT_FALSE(world.Debug().Lines().empty());
        }
        // Table must load in every step, including those where A is broken or no longer listed.
        auto* table = res.Load<JsonAsset>("Table");
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->data.value("value", 0), 7);
        EXPECT_EQ(ContentCache::parses() - before, step.parses);
    }
}

// A file is one entry however its path is spelled: the spellings share one parse.
TEST(ContentCacheTest, SpellingsOfAPathShareOneParse) {
    test::TempFolder content;
    // The folder has to exist for spellings such as "sub/../A.json" to name a real file.
    std::filesystem::create_directories(content.path() / "sub");
    std::ofstream(content.path() / "A.json") << R"({"value": 1})";
    const std::filesystem::path root = content.path();
    std::string error;
    const int before = ContentCache::parses();
    auto first = ContentCache::ReadJson(root / "A.json", error);
    ASSERT_NE(first, nullptr) << error;
    for (const std::string spelling : {"./A.json", "sub/../A.json", "sub//..//A.json", "sub/./../A.json"}) {
        SCOPED_TRACE(spelling);
        // Joined as plain text so that the odd spelling and the doubled slash below reach ReadJson
        // as written. Equality with first means the very same parsed object, not just equal
        // content.
        EXPECT_EQ(ContentCache::ReadJson(root.native() + "/" + spelling, error), first);
        EXPECT_EQ(ContentCache::ReadJson(root.native() + "//" + spelling, error), first);
    }
    EXPECT_EQ(ContentCache::parses() - before, 1);
    // A path that climbs out of the folder is another file.
    EXPECT_EQ(ContentCache::ReadJson(root / "sub" / ".." / ".." / "A.json", error), nullptr);
}

}  // namespace
}  // namespace mma
