/*
 * Checks where RectTransforms end up on a 1024 by 768 screen and which control a touch reaches.
 * The fixture reopens the world at that size and builds a canvas and an event system, then tests
 * add elements and feed touches to Input. A click takes shape over several frames, as the touch
 * begins in one and ends in a later one, so each test runs frames before looking at its counters.
 * Which element wins depends on canvas sorting order, then sibling order, then whether its graphic
 * accepts raycasts.
 */
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

class LayoutTest : public test::WorldTest {
protected:
    LayoutTest() {
        // The size goes into the settings for the next world, so Reopen must follow, and the
        // objects are made after it in the new world.
        nextSettings().screenWidth = 1024;
        nextSettings().screenHeight = 768;
        Reopen();
        canvasObject = world().CreateGameObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<RectTransform>();
        world().CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    }
    // An element with an image, `size` pixels, its centre at `centre` (pixels from the bottom left).
    GameObject* Element(const char* name, Transform* parent, Vector2 centre, Vector2 size) {
        GameObject* go = world().CreateGameObject(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        // With both anchors on the parent's bottom left corner, anchoredPosition is a plain pixel
        // position and sizeDelta the plain size. Spread anchors would make sizeDelta a difference
        // from the parent's size.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = centre;
        rt->sizeDelta = size;
        go->AddComponent<Image>();
        return go;
    }
    Button* ButtonAt(const char* name, Vector2 centre, int* clicks) {
        // 200 by 100 pixels, so a button at (300, 300) covers x 200 to 400 and y 250 to 350.
        auto* b = Element(name, canvasObject->transform(), centre, {200, 100})->AddComponent<Button>();
        // Holds the pointer itself, so the counter has to outlive every press of the button. The
        // tests pass the address of a local.
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    void Step() { world().Step(1.0f / 60); }
    Input& input() { return world().Get<Input>(); }

    GameObject* canvasObject;
    Canvas* canvas;
};

TEST_F(LayoutTest, AnchorsPivotsAndOffsetsPlaceElementsInTheirParent) {
    EXPECT_EQ(canvasObject->GetComponent<RectTransform>()->screenRect(), (Rect{0, 0, 1024, 768}));
    GameObject* panel = world().CreateGameObject("Panel", canvasObject->transform());
    auto* p = panel->AddComponent<RectTransform>();
    p->anchorMin = {0.5f, 0};
    p->anchorMax = {1, 1};
    p->sizeDelta = {-20, -40};  // 10 and 20 pixels in from each side
    // The anchors span x 512 to 1024 and the full height. Width is 512 - 20 = 492 and height 768 -
    // 40 = 728, centred in that span, so the corner is at (512 + 10, 0 + 20).
    EXPECT_EQ(p->screenRect(), (Rect{522, 20, 492, 728}));
    // Measured from the element's own pivot, here its centre: half of 492 is 246 and half of 728
    // is 364.
    EXPECT_EQ(p->rect(), (Rect{-246, -364, 492, 728}));

    GameObject* badge = world().CreateGameObject("Badge", panel->transform());
    auto* b = badge->AddComponent<RectTransform>();
    b->anchorMin = b->anchorMax = {1, 1};
    b->pivot = {1, 1};
    b->anchoredPosition = {-5, -5};
    b->sizeDelta = {50, 30};
    // The panel's top right corner is (1014, 748). The offset moves the pivot to (1009, 743), and
    // as the pivot is the badge's own top right corner, its size is subtracted: (959, 713).
    EXPECT_EQ(b->screenRect(), (Rect{959, 713, 50, 30}));
    // Asked with the parents' rectangles kept (as a tap asks of every element), twice over.
    RectTransform::KnownRects known;
    EXPECT_EQ(b->screenRect(known), (Rect{959, 713, 50, 30}));
    EXPECT_EQ(b->screenRect(known), (Rect{959, 713, 50, 30}));
    EXPECT_EQ(p->screenRect(known), (Rect{522, 20, 492, 728}));
    b->Stretch();
    EXPECT_EQ(b->screenRect(), p->screenRect());
}

TEST_F(LayoutTest, ATapThatBeginsAndEndsOnAButtonClicksItOnce) {
    int clicks = 0;
    ButtonAt("Play", {300, 300}, &clicks);
    input().Tap(0, {310, 290});
    Step();
    EXPECT_EQ(clicks, 0) << "not on the touch's beginning";
    Step();
    EXPECT_EQ(clicks, 1);
    world().RunFrames(3);
    EXPECT_EQ(clicks, 1);

    input().Swipe(1, {300, 300}, {800, 600});  // ends off the button
    world().RunFrames(4);
    input().BeginTouch(2, {800, 600});
    // The finger is over the button when it lifts, yet no click follows, because the touch has to
    // begin there as well.
    input().MoveTouch(2, {300, 300});
    input().EndTouch(2);  // ends on it, began elsewhere
    world().RunFrames(4);
    EXPECT_EQ(clicks, 1);
}

TEST_F(LayoutTest, WhatLiesOnTopTakesTheTap) {
    int below = 0, above = 0;
    ButtonAt("Below", {300, 300}, &below);
    Button* dimmed = ButtonAt("Above", {320, 300}, &above);
    // Both buttons are hit: "Below" covers x 200 to 400 and "Above" x 220 to 420.
    input().Tap(0, {320, 300});
    world().RunFrames(2);
    EXPECT_EQ(above, 1) << "the later sibling draws on top";

    dimmed->interactable = false;
    input().Tap(0, {320, 300});
    world().RunFrames(2);
    EXPECT_EQ(below, 0) << "a disabled control still covers what lies under it";

    Element("Blocker", canvasObject->transform(), {512, 384}, {1024, 768});
    input().Tap(0, {210, 300});  // on the lower button only, under the blocker
    world().RunFrames(2);
    EXPECT_EQ(below, 0);

    canvas->sortingOrder = 10;
    GameObject* popupObject = world().CreateGameObject("Popup");
    popupObject->AddComponent<RectTransform>();
    auto* popup = popupObject->AddComponent<Canvas>();
    popup->sortingOrder = 5;
    // A toggle starts on, so isOn() staying true means the tap did not reach it.
    auto* yes = Element("Yes", popupObject->transform(), {300, 300}, {50, 50})->AddComponent<Toggle>();
    input().Tap(0, {300, 300});
    world().RunFrames(2);
    EXPECT_TRUE(yes->isOn()) << "a canvas of higher sorting order is on top of a later one";
    popup->sortingOrder = 20;
    input().Tap(0, {300, 300});
    world().RunFrames(2);
    // With order 20 against 10 the popup is now on top, and the same tap flips the toggle off.
    EXPECT_FALSE(yes->isOn());
}

TEST_F(LayoutTest, AGraphicThatIsNoRaycastTargetLetsTapsThrough) {
    int clicks = 0;
    ButtonAt("Play", {300, 300}, &clicks);
    // Covers the whole button and is the later sibling, so it would take the tap if it were a
    // raycast target.
    GameObject* glow = Element("Glow", canvasObject->transform(), {300, 300}, {400, 400});
    glow->GetComponent<Image>()->raycastTarget = false;
    input().Tap(0, {300, 300});
    world().RunFrames(2);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace mma
