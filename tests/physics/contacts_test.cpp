/*
 * Checks which contact callbacks colliders and their bodies hear, and how bodies move and push
 * each other. Test objects carry components that count or write down callbacks; a test changes a
 * collider, body or parent between steps and reads the counts after the next step. Contact tests
 * use frames of 0.02 s so that one frame runs one fixed step, which makes exact counts possible.
 * Enter comes on the first touching step, Stay on later ones and Exit once the pair parts. One
 * test compares the reported pairs with a plain search over the whole crowd, and the last ones
 * check that kept shapes and answers are renewed after a change.
 */
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/physics.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

// Writes down every contact callback its object hears, with the other object's name.
class Listener : public Component {
public:
    // Holds trigger Enters and Exits in the order they came, so tests can check which came first.
    // Stays and collisions are counted but not listed.
    std::vector<std::string> heard;
    int enters = 0, stays = 0, exits = 0;
    int collisionEnters = 0, collisionStays = 0, collisionExits = 0;
    // Overwritten by Enter and Stay but not by Exit, so after a parting it still describes the
    // last touching step.
    Collision lastCollision;
    void OnTriggerEnter(Collider& other) override {
        ++enters;
        heard.push_back("enter " + other.gameObject()->name);
    }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider& other) override {
        ++exits;
        heard.push_back("exit " + other.gameObject()->name);
    }
    void OnCollisionEnter(const Collision& c) override {
        ++collisionEnters;
        lastCollision = c;
    }
    void OnCollisionStay(const Collision& c) override {
        ++collisionStays;
        lastCollision = c;
    }
    void OnCollisionExit(const Collision&) override { ++collisionExits; }
};

class ContactsTest : public test::WorldTest {
protected:
    // One fixed step per frame.
    void Steps(int n) { world().RunFrames(n, 0.02f); }

    // The object is placed before its collider is added. It gets a Listener even when the caller
    // passes no pointer for one, which matters to tests that count the Listeners in the world.
    template <class C>
    C* Make(const std::string& name, Vector3 at, Listener** listener = nullptr) {
        GameObject* go = world().CreateGameObject(name);
        go->transform()->SetPosition(at);
        auto* c = go->AddComponent<C>();
        auto* l = go->AddComponent<Listener>();
        if (listener) *listener = l;
        return c;
    }

    // A fighter's limb (a trigger) and the other fighter's body (a solid capsule on a body).
    void Fight(Vector3 limbAt = {0, 1, 0.3f}) {
        // The default place overlaps the body by 5 cm: the centres are 0.3 apart and the radii add
        // up to 0.1 + 0.25 = 0.35. The limb is made first and is therefore told first.
        limb = Make<SphereCollider>("Limb", limbAt, &limbHears);
        limb->radius = 0.1f;
        limb->isTrigger = true;
        body = Make<CapsuleCollider>("Body", {0, 1, 0}, &bodyHears);
        body->radius = 0.25f;
        body->gameObject()->tag = "BodyP2";
        auto* rb = body->gameObject()->AddComponent<Rigidbody>();
        // Kinematic, so that contacts are reported without gravity or a push moving the body out
        // of place.
        rb->isKinematic = true;
    }

    SphereCollider* limb = nullptr;
    CapsuleCollider* body = nullptr;
    Listener* limbHears = nullptr;
    Listener* bodyHears = nullptr;
};

TEST_F(ContactsTest, ATriggerContactIsCountedOnceAndAgainAfterTheColliderIsSwitchedOffAndOn) {
    Fight();
    Steps(2);
    EXPECT_EQ(limbHears->enters, 1) << "two overlapping frames, one contact";
    // The first step is the Enter and does not count as a Stay, so two steps give one of each.
    EXPECT_EQ(limbHears->stays, 1);
    EXPECT_EQ(bodyHears->enters, 1) << "both objects hear it";
    EXPECT_EQ(limbHears->heard.front(), "enter Body");

    limb->enabled = false;
    Steps(1);
    EXPECT_EQ(limbHears->exits, 1);
    EXPECT_EQ(bodyHears->exits, 1);
    // A collider left off must not report its Exit again or find the contact anew.
    Steps(3);
    EXPECT_EQ(limbHears->enters, 1);

    limb->enabled = true;
    Steps(1);
    EXPECT_EQ(limbHears->enters, 2);
    EXPECT_EQ(bodyHears->enters, 2);

    // Off and on again between two steps, as a strike disarms and re-arms its limbs: a new contact.
    limb->enabled = false;
    limb->enabled = true;
    // The flag reads the same as at the last step, so comparing its value between steps would miss
    // the change. The switch itself has to end the old contact.
    Steps(1);
    EXPECT_EQ(limbHears->exits, 2);
    EXPECT_EQ(limbHears->enters, 3);
    EXPECT_EQ(limbHears->heard.back(), "enter Body") << "the old contact ends before the new one begins";
}

TEST_F(ContactsTest, ShowingAnObjectThatAlreadyOverlapsReportsTheContactAndHidingItEndsIt) {
    Fight();
    // Hidden before the first step, so no contact has begun and there is none to end.
    limb->gameObject()->SetActive(false);
    Steps(2);
    EXPECT_EQ(bodyHears->enters, 0);
    limb->gameObject()->SetActive(true);
    Steps(1);
    EXPECT_EQ(bodyHears->enters, 1);
    EXPECT_EQ(limbHears->enters, 1);

    limb->gameObject()->SetActive(false);
    Steps(1);
    // The side that is still active hears the Exit, so a receiver there can rely on its Enter
    // being matched when the other object is hidden.
    EXPECT_EQ(bodyHears->exits, 1);
    EXPECT_EQ(limbHears->exits, 0) << "a hidden object hears nothing";

    // A collider made while overlapping, and one enabled late.
    auto* late = Make<SphereCollider>("Late", {0, 1, -0.3f});
    late->isTrigger = true;
    late->enabled = false;
    // Made and switched off between two steps, so the collider was never seen enabled and the
    // count stays at the limb's one Enter.
    Steps(1);
    EXPECT_EQ(bodyHears->enters, 1);
    late->enabled = true;
    Steps(1);
    EXPECT_EQ(bodyHears->enters, 2);
    EXPECT_EQ(bodyHears->heard.back(), "enter Late");
}

TEST_F(ContactsTest, ContactsEndWhenTheCollidersPartAndNeverAtTimeScaleZero) {
    Fight();
    Steps(1);
    world().time().timeScale = 0;
    limb->transform()->SetPosition({0, 1, 2});
    // The limb has already moved away, but contacts are looked at in fixed steps and time scale 0
    // runs none.
    world().RunFrames(10);
    EXPECT_EQ(limbHears->exits, 0) << "no fixed step runs";
    EXPECT_EQ(limbHears->stays, 0);
    world().time().timeScale = 1;
    // The first step after the pause finds the pair apart and goes from Enter straight to Exit,
    // without a Stay for the paused frames.
    Steps(1);
    EXPECT_EQ(limbHears->exits, 1);
    EXPECT_EQ(bodyHears->exits, 1);
    Steps(5);
    EXPECT_EQ(limbHears->stays, 0);
    EXPECT_EQ(limbHears->enters, 1);
}

TEST_F(ContactsTest, TheRigidBodysObjectHearsItsChildrensContactsAndOneBodyNeverTouchesItself) {
    Fight();
    // A second fighter: a limb on a child of its own body, overlapping both bodies.
    Listener* fighterHears;
    // The two solid capsules are 0.5 apart with radii of 0.25. Whatever they report arrives as
    // collisions, which the heard list leaves out, so the exact lists below are about the hand
    // alone.
    auto* own = Make<CapsuleCollider>("Fighter", {0, 1, 0.5f}, &fighterHears);
    own->radius = 0.25f;
    own->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* hand = world().CreateGameObject("Hand", own->transform());
    // A world position, so the hand lies 0.3 from the other body although its parent stands at
    // 0.5. It also lies inside its own fighter's capsule, a pair that must be passed over.
    hand->transform()->SetPosition({0, 1, 0.3f});
    auto* handCollider = hand->AddComponent<SphereCollider>();
    handCollider->radius = 0.1f;
    handCollider->isTrigger = true;
    auto* handHears = hand->AddComponent<Listener>();
    // With the limb off, the hand is the one trigger left near the body.
    limb->enabled = false;

    Steps(1);
    EXPECT_EQ(handHears->heard, std::vector<std::string>{"enter Body"}) << "not its own fighter";
    EXPECT_EQ(fighterHears->heard, std::vector<std::string>{"enter Body"});
    // The other side is told the collider's own object, the hand, and not the fighter that carries
    // the body.
    EXPECT_EQ(bodyHears->heard, std::vector<std::string>{"enter Hand"});
}

TEST_F(ContactsTest, ADestroyedColliderEndsItsContactsQuietlyAndCallbacksMaySwitchCollidersOff) {
    Fight();
    // The body switches the limb off when hit, as a strike lands once per arming.
    struct Disarm : Component {
        Collider* target = nullptr;
        void OnTriggerEnter(Collider&) override { target->enabled = false; }
    };
    auto* disarm = body->gameObject()->AddComponent<Disarm>();
    disarm->target = limb;
    // In the first step both sides hear the Enter, although the limb goes off during it. The
    // second step then brings the Exit in place of a Stay.
    Steps(2);
    EXPECT_EQ(limbHears->enters, 1);
    EXPECT_EQ(limbHears->stays, 0);
    EXPECT_EQ(limbHears->exits, 1);

    world().Destroy(disarm);
    // Lets the removal take effect before the limb is switched on again; otherwise the component
    // would switch it off once more.
    Steps(1);
    limb->enabled = true;
    Steps(1);
    EXPECT_EQ(limbHears->enters, 2);
    world().Destroy(body->gameObject());
    Steps(3);
    // The first of the three steps still sees the body and gives this Stay. The exit count stays
    // at the 1 from the disarming above.
    EXPECT_EQ(limbHears->stays, 1) << "the destruction takes effect at the end of its frame";
    EXPECT_EQ(limbHears->exits, 1) << "no Exit from a destroyed collider";
}

TEST_F(ContactsTest, ToggledTriggerFlagTurnsACollisionIntoATriggerContact) {
    Listener* fighterHears;
    // Radii of 0.3 at a distance of 0.5 overlap by 0.1, so the pair touches throughout and the
    // changes below come from the flag alone.
    auto* fighter = Make<CapsuleCollider>("Fighter", {0, 1, 0}, &fighterHears);
    fighter->radius = 0.3f;
    auto* rb = fighter->gameObject()->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    Listener* otherHears;
    auto* other = Make<CapsuleCollider>("Other", {0.5f, 1, 0}, &otherHears);
    other->radius = 0.3f;
    other->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
    Steps(2);
    EXPECT_EQ(fighterHears->collisionEnters, 1);
    EXPECT_EQ(fighterHears->collisionStays, 1);
    EXPECT_EQ(fighterHears->enters, 0);
    EXPECT_EQ(fighterHears->lastCollision.gameObject, other->gameObject());
    EXPECT_EQ(fighterHears->lastCollision.rigidbody, other->attachedRigidbody());
    EXPECT_NEAR(fighterHears->lastCollision.normal.x, -1, 1e-4) << "from the other towards this one";
    // Each side gets its own normal, so the two point in opposite directions.
    EXPECT_NEAR(otherHears->lastCollision.normal.x, 1, 1e-4);

    fighter->isTrigger = true;  // the held state of a takedown
    // The contact changes its kind within one step: the collision ends and the trigger contact
    // begins, though neither collider moved.
    Steps(1);
    EXPECT_EQ(fighterHears->collisionExits, 1);
    EXPECT_EQ(fighterHears->enters, 1);
    EXPECT_EQ(otherHears->enters, 1);
    EXPECT_FLOAT_EQ(rb->position().x, 0) << "kinematic bodies are not pushed";
}

TEST_F(ContactsTest, SolidCollidersWithoutABodyReportNothing) {
    Listener *a, *b;
    // The two boxes overlap by half a metre, but a pair with neither a trigger nor a rigid body is
    // passed over.
    Make<BoxCollider>("CagePart", {0, 0, 0}, &a);
    Make<BoxCollider>("Floor", {0.5f, 0, 0}, &b);
    Steps(3);
    EXPECT_EQ(a->collisionEnters + b->collisionEnters + a->enters + b->enters, 0);
}

TEST_F(ContactsTest, ADynamicBodyFallsAndRestsOnTheFloorInOneLastingContact) {
    Listener* floorHears;
    // A height of 1 around -0.5 puts the top at y = 0, so the ball rests with its centre at its
    // radius, 0.5.
    auto* floor = Make<BoxCollider>("Floor", {0, -0.5f, 0}, &floorHears);
    floor->size = {10, 1, 10};
    Listener* ballHears;
    auto* ball = Make<SphereCollider>("Ball", {0, 2, 0}, &ballHears);
    ball->radius = 0.5f;
    auto* rb = ball->gameObject()->AddComponent<Rigidbody>();

    // Falling 1.5 m takes about 0.55 s, or 28 steps, which leaves some 70 steps at rest for the
    // count of Stays below.
    Steps(100);
    EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);
    // One step of gravity adds about 0.2 m/s, so a resting ball is allowed that much speed.
    EXPECT_NEAR(rb->velocity.y, 0, 0.25f);
    EXPECT_EQ(ballHears->collisionEnters, 1);
    // A resting ball must not be pushed clear of the floor, or one landing would be heard as a
    // string of Enters and Exits.
    EXPECT_EQ(ballHears->collisionExits, 0);
    EXPECT_GT(ballHears->collisionStays, 50);
    EXPECT_EQ(floorHears->collisionEnters, 1);
    EXPECT_NEAR(ballHears->lastCollision.normal.y, 1, 1e-3);
    EXPECT_NEAR(ballHears->lastCollision.point.y, 0, 0.03f);
    EXPECT_EQ(ballHears->lastCollision.collider, floor);
}

struct BodyCase {
    const char* name;
    bool kinematic;
    bool gravity;
    RigidbodyConstraints constraints;
    Vector3 velocity;
    Vector3 expected;  // after 0.5 s, from the origin, nothing in the way
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BodyCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }

class BodyMotionTest : public test::WorldTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(BodyMotionTest, GravityVelocityAndPositionConstraints) {
    const BodyCase& c = GetParam();
    GameObject* go = world().CreateGameObject("Body");
    auto* rb = go->AddComponent<Rigidbody>();
    rb->isKinematic = c.kinematic;
    rb->useGravity = c.gravity;
    rb->constraints = c.constraints;
    rb->velocity = c.velocity;
    // 25 steps of 0.02 s make the 0.5 s that the expected places are worked out for.
    world().RunFrames(25, 0.02f);
    Vector3 p = rb->position();
    EXPECT_NEAR(p.x, c.expected.x, 0.01f);
    EXPECT_NEAR(p.y, c.expected.y, 0.01f);
    EXPECT_NEAR(p.z, c.expected.z, 0.01f);
}

// Falling 25 steps of 0.02 s: semi-implicit Euler, sum of k x 9.81 x 0.02 x 0.02 for k = 1..25.
constexpr float kFall = -9.81f * 0.02f * 0.02f * 325;

// Stepping makes the fall about 1.275 m, where the continuous formula gives 1.226 m. The gap is
// larger than the test's tolerance of 0.01, so changing the integration order or step would show
// here. The last argument turns each name into part of a test name, so names must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Bodies, BodyMotionTest,
    ::testing::Values(
        BodyCase{"Falls", false, true, RigidbodyConstraints::None, {}, {0, kFall, 0}},
        BodyCase{"KinematicStays", true, true, RigidbodyConstraints::None, {1, 0, 0}, {0, 0, 0}},
        BodyCase{"NoGravityDrifts", false, false, RigidbodyConstraints::None, {1, 0, 2}, {0.5f, 0, 1}},
        BodyCase{"FrozenHeight", false, true, RigidbodyConstraints::FreezePositionY, {1, 0, 0}, {0.5f, 0, 0}},
        BodyCase{"FrozenPosition", false, true, RigidbodyConstraints::FreezePosition, {1, 1, 1}, {0, 0, 0}},
        BodyCase{"RotationOnlyFrozen", false, false,
                 RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionZ, {1, 0, 1},
                 {0.5f, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactsTest, TwoDynamicBodiesPushEachOtherApartOnTheirFreeAxes) {
    // Default radii of 0.5 at a distance of 0.3 overlap by 0.7. Shared equally, that moves each
    // body by 0.35, to -0.35 and 0.65.
    auto* a = Make<CapsuleCollider>("P1", {0, 1, 0});
    auto* b = Make<CapsuleCollider>("P2", {0.3f, 1, 0});
    auto* ra = a->gameObject()->AddComponent<Rigidbody>();
    auto* rbb = b->gameObject()->AddComponent<Rigidbody>();
    for (auto* r : {ra, rbb}) {
        r->useGravity = false;
        // With the height frozen and gravity off, the push can act along x alone, where the bodies
        // are apart.
        r->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    }
    Steps(2);
    EXPECT_NEAR(rbb->position().x - ra->position().x, 1.0f, 0.02f) << "two radii of 0.5";
    EXPECT_NEAR(ra->position().x + rbb->position().x, 0.3f, 0.02f) << "each moved half";
    EXPECT_FLOAT_EQ(ra->position().y, 1);
}

// Every contact heard in the last step, by the names of both sides.
class Recorder : public Component {
public:
    // Shared by the whole crowd and owned by the test. It must be set before the first step,
    // because Note does not check for null.
    std::set<std::pair<std::string, std::string>>* touching = nullptr;
    void OnTriggerEnter(Collider& o) override { Note(o); }
    void OnTriggerStay(Collider& o) override { Note(o); }
    void OnCollisionEnter(const Collision& c) override { Note(*c.collider); }
    void OnCollisionStay(const Collision& c) override { Note(*c.collider); }
    // Each side writes its own name first, so a touching pair appears in both orders. Names
    // identify the objects and therefore have to be unique.
    void Note(Collider& o) { touching->emplace(gameObject()->name, o.gameObject()->name); }
};

TEST_F(ContactsTest, TheBroadPhaseFindsTheContactsOfEveryPairAndNoOthers) {
    // A crowd of every shape, some triggers, some on bodies, some static, as the colliders move.
    std::set<std::pair<std::string, std::string>> heard;
    std::vector<Collider*> all;
    // A fixed seed makes the same crowd on each run, so a failure can be repeated.
    Random r(5);
    auto place = [&](Collider* c) {
        c->transform()->SetPosition({r.Range(0.0f, 12.0f), r.Range(0.0f, 3.0f), r.Range(0.0f, 3.0f)});
    };
    for (int i = 0; i < 150; ++i) {
        GameObject* go = world().CreateGameObject("C" + std::to_string(i));
        Collider* c = nullptr;
        // The three remainders are independent of each other, so shape, trigger flag and body mix
        // freely and the crowd holds many kinds of pair.
        switch (i % 3) {
            case 0: c = go->AddComponent<SphereCollider>(); static_cast<SphereCollider*>(c)->radius = r.Range(0.1f, 0.6f); break;
            case 1: c = go->AddComponent<BoxCollider>(); static_cast<BoxCollider*>(c)->size = {r.Range(0.1f, 2.0f), 0.5f, 0.3f}; break;
            default: c = go->AddComponent<CapsuleCollider>(); static_cast<CapsuleCollider*>(c)->direction = i % 2 ? 0 : 2; break;
        }
        go->transform()->SetEulerAngles({0, r.Range(0.0f, 90.0f), 0});
        c->isTrigger = i % 4 == 0;
        if (i % 5 == 1) go->AddComponent<Rigidbody>()->isKinematic = true;
        go->AddComponent<Recorder>()->touching = &heard;
        place(c);
        all.push_back(c);
    }
    // One that is not a number anywhere touches nothing and disturbs nobody.
    auto* lost = Make<SphereCollider>("Lost", {std::numeric_limits<float>::quiet_NaN(), 0, 0});
    // It is not added to the list of colliders, so no expected pair names it. If it did touch
    // something, the other side's Recorder would write "Lost" and the sets would differ.
    lost->isTrigger = true;
    // A big one kept off, to take another's place: as many colliders, not the same ones.
    GameObject* spareObject = world().CreateGameObject("Spare");
    auto* spare = spareObject->AddComponent<SphereCollider>();
    spare->radius = 1.5f;
    spare->isTrigger = true;
    spareObject->AddComponent<Recorder>()->touching = &heard;
    spare->transform()->SetPosition({6, 1.5f, 1.5f});
    // Switched off before the first step, so it stays out of the results until its round comes.
    spare->enabled = false;

    for (int round = 0; round < 4; ++round) {
        // From here on the spare sits in C0's slot, so the search below includes it and leaves C0
        // out. A result kept because the number of colliders is unchanged would fail.
        if (round == 2) {
            all.front()->enabled = false;
            spare->enabled = true;
            all.front() = spare;
        }
        // Worked out from the shapes as they stand before the step. Bodies in the crowd are
        // kinematic, so the step itself does not move them.
        std::set<std::pair<std::string, std::string>> expected;
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = 0; j < all.size(); ++j) {
                Collider *a = all[i], *b = all[j];
                if (i == j) continue;
                bool trigger = a->isTrigger || b->isTrigger;
                // The same rule as for the cage part and the floor: two solids without a body do
                // not report.
                if (!trigger && !a->attachedRigidbody() && !b->attachedRigidbody()) continue;
                ShapeContact sc;
                // Solids touch within the contact offset, while a pair with a trigger gets no
                // margin and must truly overlap, as the depth test below also demands.
                if (!ShapesTouch(a->worldShape(), b->worldShape(), trigger ? 0.0f : Physics::kContactOffset, sc))
                    continue;
                if (trigger && sc.depth <= 0) continue;
                expected.emplace(a->gameObject()->name, b->gameObject()->name);
            }
        // Drops the last round's pairs, so what is left after the step was reported by that step
        // alone.
        heard.clear();
        Steps(1);
        EXPECT_EQ(heard, expected) << "round " << round;
        // Guards against a crowd so thin that two nearly empty sets would agree and prove little.
        EXPECT_GT(expected.size(), 20u) << "a crowd that touches";
        // A third move on, some far, as fighters and thrown things do.
        for (std::size_t i = round % 3; i < all.size(); i += 3) place(all[i]);
    }
}

TEST_F(ContactsTest, AColliderHearsAsTheBodyItHangsFromNowWhenMovedOrWhenBodiesComeAndGo) {
    Listener *fighterHears, *armHears, *propHears;  // the prop hears its contacts with the arm
    auto* fighter = Make<BoxCollider>("Fighter", {0, 0, 0}, &fighterHears);
    fighter->enabled = false;  // the fighter's object hears only as the arm's body
    fighter->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
    auto* arm = Make<SphereCollider>("Arm", {0, 0, 0}, &armHears);
    arm->isTrigger = true;
    arm->transform()->SetParent(fighter->transform());
    auto* prop = Make<SphereCollider>("Prop", {0.3f, 0, 0}, &propHears);
    prop->transform()->SetParent(fighter->transform());
    // Both spheres hang from the fighter's body and overlap at a distance of 0.3, so silence here
    // comes from the shared body.
    Steps(1);
    EXPECT_EQ(armHears->enters, 0) << "one body never touches itself";

    // Without its parent the prop belongs to no body, though it has not moved. Which body a
    // collider belongs to must be looked up again.
    prop->transform()->SetParent(nullptr);
    Steps(1);
    EXPECT_EQ(armHears->heard, std::vector<std::string>{"enter Prop"});
    EXPECT_EQ(fighterHears->heard, std::vector<std::string>{"enter Prop"}) << "the arm's body hears it";

    prop->transform()->SetParent(fighter->transform());
    Steps(1);
    EXPECT_EQ(armHears->exits, 1) << "back on the same body";

    world().Destroy(fighter->GetComponent<Rigidbody>());
    // The body is still there during the first step, since destruction waits for the end of the
    // frame. The second step is the first without it.
    Steps(2);
    EXPECT_EQ(armHears->enters, 2) << "without the body the two are apart again";
    EXPECT_EQ(fighterHears->enters, 1) << "and the fighter's object no longer hears them";

    // Adding takes effect at once, unlike destroying, so one step is enough to join the two again.
    fighter->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
    Steps(1);
    EXPECT_EQ(armHears->exits, 2) << "a body made later joins them";
    EXPECT_EQ(propHears->exits, 2);
}

TEST_F(ContactsTest, AReceiverMayDestroyBothSidesWhileTheOthersStillHear) {
    Fight();
    // The body's first receiver destroys both fighters' objects; its later ones still hear the
    // contact this step, and nothing is heard after.
    struct Knockout : Component {
        void OnTriggerEnter(Collider& other) override {
            // Both objects live until the end of the frame, so the callbacks still to come in this
            // step reach live components.
            world().Destroy(other.gameObject());
            world().Destroy(gameObject());
        }
    };
    struct Count : Component {
        int* heard = nullptr;
        void OnTriggerEnter(Collider&) override { ++*heard; }
        void OnTriggerStay(Collider&) override { ++*heard; }
        void OnTriggerExit(Collider&) override { ++*heard; }
    };
    // The counts live in the test and not in the components, so they can be read after the
    // components are gone.
    int bodyAfter = 0, limbAfter = 0;
    GameObject* target = body->gameObject();
    // Receivers are told in the order they were added, so the Knockout must come before the
    // counter to act ahead of it.
    target->AddComponent<Knockout>();
    target->AddComponent<Count>()->heard = &bodyAfter;
    limb->gameObject()->AddComponent<Count>()->heard = &limbAfter;
    Steps(1);
    EXPECT_EQ(bodyAfter, 1);
    EXPECT_EQ(limbAfter, 1);
    Steps(3);
    EXPECT_EQ(bodyAfter + limbAfter, 2);
    // Both Listeners from Fight went with their objects, which shows that the two destructions
    // were carried out.
    EXPECT_EQ(world().FindObjectsOfType<Listener>().size(), 0u);
}

// Hears through overrides that are not public: one private, one protected on a base class.
class HiddenHearer : public Component {
public:
    int enters = 0;

private:
    // A virtual call is checked for access against the base class, so a private override can still
    // be called. Finding out which callbacks a type overrides must not depend on access either.
    void OnTriggerEnter(Collider&) override { ++enters; }
};
class CollisionBase : public Component {
public:
    int collisions = 0;

protected:
    void OnCollisionEnter(const Collision&) override { ++collisions; }
};
// Adds nothing of its own, so its callback is found only if overrides inherited from a base class
// count too.
class InheritedCollisions : public CollisionBase {};

TEST_F(ContactsTest, EveryOverrideHearsAndEachCloneTellsItsOwnComponents) {
    Fight();
    // With the limb off, the clones are the only things left to touch the body.
    limb->enabled = false;
    auto* bodyBase = body->gameObject()->AddComponent<InheritedCollisions>();
    // A hand template: a trigger that hears privately, and a solid sphere on a body.
    GameObject* tmpl = world().CreateTemplate("Hand");
    auto* trigger = tmpl->AddComponent<SphereCollider>();
    trigger->radius = 0.1f;
    trigger->isTrigger = true;
    tmpl->AddComponent<HiddenHearer>();
    GameObject* fist = world().CreateGameObject("Fist", tmpl->transform());
    fist->transform()->localPosition = {0, 0, -0.5f};  // behind the trigger, clear of it
    fist->AddComponent<SphereCollider>()->radius = 0.1f;
    fist->AddComponent<Rigidbody>()->isKinematic = true;
    fist->AddComponent<InheritedCollisions>();
    // The trigger lies at z = 0.3, as the limb did, and the fist at 0.3 - 0.5 = -0.2. Both reach
    // the body, whose radius is 0.25.
    GameObject* near = world().Instantiate(tmpl, Vector3{0, 1, 0.3f}, Quaternion{});
    GameObject* far = world().Instantiate(tmpl, Vector3{5, 1, 0}, Quaternion{});
    Steps(1);
    EXPECT_EQ(near->GetComponent<HiddenHearer>()->enters, 1);
    // The clone's fist is its first child. It must report to the copied component and not to the
    // template's.
    EXPECT_EQ(near->transform()->GetChild(0)->gameObject()->GetComponent<InheritedCollisions>()->collisions, 1);
    EXPECT_EQ(bodyBase->collisions, 1);
    EXPECT_EQ(far->GetComponent<HiddenHearer>()->enters, 0);
    EXPECT_EQ(tmpl->GetComponent<HiddenHearer>()->enters, 0) << "the template is not the clone";

    // The far trigger now lies 0.3 from the body and touches it, while its fist stays clear. The
    // near clone's count must not change.
    far->transform()->SetPosition({0.3f, 1, 0});
    Steps(1);
    EXPECT_EQ(far->GetComponent<HiddenHearer>()->enters, 1);
    EXPECT_EQ(near->GetComponent<HiddenHearer>()->enters, 1);
}

// A receiver of one callback hears it though nothing else on either side hears anything, on a
// collider's object and on the object of the body a collider hangs from.
TEST_F(ContactsTest, AReceiverOfOneCallbackHearsItAlone) {
    struct TriggerStays : Component {
        int n = 0;
        void OnTriggerStay(Collider&) override { ++n; }
    };
    struct TriggerExits : Component {
        int n = 0;
        void OnTriggerExit(Collider&) override { ++n; }
    };
    struct CollisionStays : Component {
        int n = 0;
        void OnCollisionStay(const Collision&) override { ++n; }
    };
    // Checked while compiling: a callback whose signature no longer matches would change the mask
    // and stop the build, where a lost callback would otherwise just go quiet.
    static_assert(detail::OverridesOf<TriggerStays>() == detail::kOverridesTriggerStay);
    static_assert(detail::OverridesOf<TriggerExits>() == detail::kOverridesTriggers);
    static_assert(detail::OverridesOf<CollisionStays>() == detail::kOverridesCollisionStay);
    GameObject* zone = world().CreateGameObject("Zone");
    zone->transform()->SetPosition({0, 1, 0});
    auto* trigger = zone->AddComponent<SphereCollider>();
    trigger->radius = 0.2f;
    trigger->isTrigger = true;
    auto* zoneStays = zone->AddComponent<TriggerStays>();
    auto* zoneExits = zone->AddComponent<TriggerExits>();
    GameObject* wall = world().CreateGameObject("Wall");
    wall->transform()->SetPosition({0, 1, 0.4f});
    // The wall's near face is at 0.4 - 0.05 = 0.35. The zone reaches to 0.2 and so does not touch
    // it.
    wall->AddComponent<BoxCollider>()->size = {1, 1, 0.1f};
    // A carrier on a body, its sphere on a child: inside the zone and into the wall.
    GameObject* carrier = world().CreateGameObject("Carrier");
    carrier->transform()->SetPosition({0, 1, 0.25f});
    // The wall has no body, so this one is what makes the solid contact count. The carrier has no
    // collider itself and hears through its child.
    carrier->AddComponent<Rigidbody>()->isKinematic = true;
    auto* carrierStays = carrier->AddComponent<TriggerStays>();
    auto* carrierTouches = carrier->AddComponent<CollisionStays>();
    // The sphere starts at the carrier's place, z = 0.25. It reaches down to 0.10, inside the
    // zone, and up to 0.40, past the wall's face.
    world().CreateGameObject("Hand", carrier->transform())->AddComponent<SphereCollider>()->radius = 0.15f;
    Steps(3);  // an Enter, then two Stays
    EXPECT_EQ(zoneStays->n, 2);
    EXPECT_EQ(carrierStays->n, 2);
    EXPECT_EQ(carrierTouches->n, 2);
    EXPECT_EQ(zoneExits->n, 0);
    carrier->transform()->SetPosition({5, 1, 0});
    Steps(1);
    EXPECT_EQ(zoneExits->n, 1);
    // The parting step is an Exit and not a further Stay, so the count keeps its value.
    EXPECT_EQ(zoneStays->n, 2);
}

TEST_F(ContactsTest, AComponentAddedToAHearingObjectHearsFromTheNextStep) {
    Fight();
    // The limb (enabled first, so told first) adds a counter to the body's object on its Enter:
    // the body's object hears this step with the components it had when the step's callbacks
    // began, and the counter from the next step.
    struct Count : Component {
        int heard = 0;
        void OnTriggerEnter(Collider&) override { ++heard; }
        void OnTriggerStay(Collider&) override { ++heard; }
    };
    struct AddsCounter : Component {
        Count* added = nullptr;
        void OnTriggerEnter(Collider& other) override {
            // The guard keeps it to one counter however many Enters come.
            if (!added) added = other.gameObject()->AddComponent<Count>();
        }
    };
    auto* adder = limb->gameObject()->AddComponent<AddsCounter>();
    Steps(1);
    ASSERT_NE(adder->added, nullptr);
    // The counter exists by now but missed this step's Enter, since the receivers were settled
    // before the callbacks began.
    EXPECT_EQ(adder->added->heard, 0);
    Steps(2);
    // Both steps are Stays. The counter missed the Enter and does not get one later.
    EXPECT_EQ(adder->added->heard, 2);
    // Added between steps, to the body's object: it hears the next step's Stay.
    auto* late = body->gameObject()->AddComponent<Count>();
    Steps(1);
    EXPECT_EQ(late->heard, 1);
}

// A collider keeps its shape between steps: every change that moves or resizes it must still be
// seen on the next step, on a body or not.
TEST_F(ContactsTest, AZoneIsSeenWhereverAnyChangeOfItsOwnOrItsParentsPutsIt) {
    struct Case {
        const char* name;
        // The change gets the zone, its holder and an unrelated object far away, and must leave
        // the zone clear of the limb.
        std::function<void(BoxCollider& zone, Transform& holder, Transform& elsewhere)> change;
    };
    // A parent's change moves the zone too: scaled to 0.1, its centre goes from x = 0 to -0.9;
    // turned a quarter, it goes to (-1, 2). Shrunk to 0.1, it reaches 0.05, which with the limb's
    // 0.1 falls short of the 0.3 between them. The new parent puts it near y = 50.
    const std::vector<Case> cases = {
        {"its own place", [](BoxCollider& z, Transform&, Transform&) { z.transform()->localPosition.x += 5; }},
        {"its parent's place", [](BoxCollider&, Transform& h, Transform&) { h.localPosition.x += 5; }},
        {"its parent's turn", [](BoxCollider&, Transform& h, Transform&) { h.localRotation = Quaternion::Euler({0, 0, 90}); }},
        {"its parent's scale", [](BoxCollider&, Transform& h, Transform&) { h.localScale = {0.1f, 0.1f, 0.1f}; }},
        {"its size", [](BoxCollider& z, Transform&, Transform&) { z.size = {0.1f, 0.1f, 0.1f}; }},
        {"its centre", [](BoxCollider& z, Transform&, Transform&) { z.center = {5, 0, 0}; }},
        {"a new parent", [](BoxCollider& z, Transform&, Transform& e) { z.transform()->SetParent(&e, false); }},
    };
    for (bool onBody : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (onBody ? ", on a body" : ""));
            // The zone (a trigger box of 1 m, offset 1 m from its holder) sits where the limb is.
            GameObject* holder = world().CreateGameObject("Holder");
            if (onBody) holder->AddComponent<Rigidbody>()->isKinematic = true;
            holder->transform()->SetPosition({-1, 1, 0});
            GameObject* elsewhere = world().CreateGameObject("Elsewhere");
            elsewhere->transform()->SetPosition({0, 50, 0});
            GameObject* zoneObject = world().CreateGameObject("Zone");
            // Passing false keeps the local values, so the offset set next is measured from the
            // holder: -1 + 1 puts the zone at x = 0.
            zoneObject->transform()->SetParent(holder->transform(), false);
            zoneObject->transform()->localPosition = {1, 0, 0};
            auto* zone = zoneObject->AddComponent<BoxCollider>();
            zone->isTrigger = true;
            Listener* hears = zoneObject->AddComponent<Listener>();
            SphereCollider* limb = Make<SphereCollider>("Limb", {0, 1, 0.3f});
            limb->radius = 0.1f;
            limb->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
            // More than one step, so the shape has been kept and used again before the change. The
            // contact must then have begun exactly once.
            Steps(3);
            ASSERT_EQ(hears->enters, 1);
            c.change(*zone, *holder->transform(), *elsewhere->transform());
            Steps(1);
            // An old shape still in use would give another Stay here instead of the Exit.
            EXPECT_EQ(hears->exits, 1);
            world().Destroy(holder);
            world().Destroy(elsewhere);
            world().Destroy(zoneObject);
            world().Destroy(limb->gameObject());
            // Carries out the destructions, so that the next case's zone and limb do not meet the
            // ones left from this case.
            Steps(1);
        }
    }
}

// A pair keeps its last test's answer while neither shape was made afresh; a trigger made solid
// must still be tested as a solid, which touches within the contact offset where a trigger does not.
TEST_F(ContactsTest, AZoneMadeSolidInPlaceIsTestedAsASolid) {
    Listener* zoneHears = nullptr;
    BoxCollider* zone = Make<BoxCollider>("Zone", {0, 1, 0}, &zoneHears);
    zone->isTrigger = true;
    // A limb on a body, 5 mm beside the zone's face: inside the contact offset, not overlapping.
    SphereCollider* limb = Make<SphereCollider>("Limb", {0.5f + 0.1f + 0.005f, 1, 0});
    // The face is at 0.5 and the sphere's near side at 0.605 - 0.1 = 0.505, which leaves the gap
    // of 5 mm.
    limb->radius = 0.1f;
    limb->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
    // Several steps, so the pair's answer as a trigger, not touching, has been kept by the time
    // the flag changes.
    Steps(3);
    EXPECT_EQ(zoneHears->enters, 0);
    // Neither shape changes here, so the kept answer has to be dropped because of the flag alone.
    zone->isTrigger = false;
    Steps(1);
    EXPECT_EQ(zoneHears->collisionEnters, 1);
}

}  // namespace
}  // namespace mma
