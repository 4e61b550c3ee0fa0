// Identity that survives address reuse: a Ref to a destroyed object, the sequences of a destroyed
// component and a clone's dead reference stay apart from a new object at the same address.
#include <cstddef>
#include <new>

#include "platform/sequence/sequence.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

// Every Reused is made in the same block while the last one is freed, so a new one always takes
// the address of the one before (the allocator, under ASan above all, promises nothing of the kind).
class Reused : public Component {
public:
    int steps = 0;
    bool startsOnDestroy = false;
    Sequence Forever() {
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    }
    void OnDestroy() override {
        if (startsOnDestroy) StartCoroutine(Forever(), "loop");
    }

    static void* operator new(std::size_t size) {
        if (taken_ || size > sizeof(block_)) return ::operator new(size);
        taken_ = true;
        return block_;
    }
    static void operator delete(void* p) {
        if (p == block_) taken_ = false;
        else ::operator delete(p);
    }

private:
    alignas(std::max_align_t) inline static unsigned char block_[1024];
    inline static bool taken_ = false;
};

class Holder : public Component {
public:
    Ref<Reused> other;
};

class IdentityTest : public test::WorldTest {
protected:
    Reused* Make(const char* name, Transform* parent = nullptr) {
        return world().CreateGameObject(name, parent)->AddComponent<Reused>();
    }
    void DestroyAndFree(Component* c) {
        world().Destroy(c->gameObject());
        Frames(1);
    }
    SequenceScheduler& sequences() { return world().Get<SequenceScheduler>(); }
};

TEST_F(IdentityTest, ARefToADestroyedObjectStaysNullWhenANewOneTakesItsAddress) {
    Reused* first = Make("first");
    Ref<Reused> ref = first;
    Ref<Component> asBase = ref;
    const void* address = first;
    DestroyAndFree(first);
    Reused* second = Make("second");
    ASSERT_EQ(static_cast<const void*>(second), address);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(asBase);
    EXPECT_FALSE(ref == second);
    Ref<Reused> fresh = second;
    EXPECT_TRUE(fresh);
    EXPECT_EQ(fresh.get(), second);
}

TEST_F(IdentityTest, SequencesOfADestroyedComponentAreNotANewOneAtItsAddress) {
    Reused* first = Make("first");
    first->startsOnDestroy = true;  // one more sequence, begun as it goes, still listed after
    first->StartCoroutine(first->Forever(), "loop");
    ASSERT_EQ(sequences().RunningCount(*first), 1u);
    const void* address = first;
    DestroyAndFree(first);

    Reused* second = Make("second");
    ASSERT_EQ(static_cast<const void*>(second), address);
    EXPECT_EQ(sequences().RunningCount(*second), 0u) << "the old owner's sequences are not the new one's";
    second->StartCoroutine(second->Forever(), "loop");
    EXPECT_EQ(sequences().RunningCount(*second), 1u);
    Frames(2);
    EXPECT_EQ(second->steps, 3);
    second->StopCoroutine("loop");
    EXPECT_EQ(sequences().RunningCount(*second), 0u);
    second->StartCoroutine(second->Forever(), "loop");
    second->StopAllCoroutines();
    EXPECT_EQ(sequences().RunningCount(), 0u);
}

TEST_F(IdentityTest, ADeadReferenceStaysNullInACloneWhoseTreeTookItsAddress) {
    GameObject* tmpl = world().CreateTemplate("T");
    auto* h = tmpl->AddComponent<Holder>();
    Reused* gone = Make("gone");
    const void* address = gone;
    h->other = gone;
    DestroyAndFree(gone);
    ASSERT_FALSE(h->other);
    Reused* part = world().CreateGameObject("Part", tmpl->transform())->AddComponent<Reused>();
    ASSERT_EQ(static_cast<const void*>(part), address);
    GameObject* clone = world().Instantiate(tmpl);
    ASSERT_NE(clone, nullptr);
    EXPECT_FALSE(clone->GetComponent<Holder>()->other) << "a dead reference must not come back as the clone's part";
}

}  // namespace
}  // namespace mma
