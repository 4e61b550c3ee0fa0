/*
 * Maps rectangles in unscaled units to screen pixels for immediate-mode drawing. Awake calls
 * ChooseLevel to turn the density into currentLevel, and the rectangle methods read their scale
 * through Level, which keeps the index inside the lists. Their results are relative to
 * matrixCenter, so they fit a GUI matrix that moves the origin there. ScreenCtrl1 rebuilds such a
 * matrix in Update when one of its inputs changes; ScreenCtrl does not.
 */
#include "online/screen_ctrl.h"

#include "platform/core/world.h"
#include "platform/reflect/reflect.h"
#include "platform/text/format.h"
#include "platform/ui/gui.h"

namespace mma {

MMA_COMPONENT(ScreenCtrl, "ScreenCtrl");
MMA_COMPONENT(ScreenCtrl1, "ScreenCtrl1");

namespace {

// Halves go to the even neighbour.
float N(float v) { return static_cast<float>(Mathf::RoundToInt(v)); }

// ResourcePath returns a reference, so the empty prefix must outlive the call.
const std::string kNoPrefix;

// The ScreenCtrl a world remembers between lookups.
struct RememberedScreenCtrl {
    explicit RememberedScreenCtrl(World&) {}
    Ref<ScreenCtrl> screen;
};

}  // namespace

// Gives an index valid in both lists, or -1 when either is empty. With two levels, a currentLevel
// of 5 reads as 1 and a negative one as 0.
int ScreenCtrlBase::Level() const {
    const std::size_t levels = std::min(scaleFactor.size(), resourcePath.size());
    if (levels == 0) return -1;
    return std::clamp(currentLevel, 0, static_cast<int>(levels) - 1);
}

float ScreenCtrlBase::ScaleFactor() const {
    int level = Level();
    return level < 0 ? 1.0f : scaleFactor[static_cast<std::size_t>(level)];
}

const std::string& ScreenCtrlBase::ResourcePath() const {
    int level = Level();
    return level < 0 ? kNoPrefix : resourcePath[static_cast<std::size_t>(level)];
}

float ScreenCtrlBase::Width() const { return static_cast<float>(world().screen().width); }
float ScreenCtrlBase::Height() const { return static_cast<float>(world().screen().height); }

void ScreenCtrlBase::ChooseLevel() {
    const float density = world().screen().dpi;
    // Written as a negation so that a density that is not a number also returns here.
    if (!(density > 1)) return;
    const std::size_t levels = std::min({dpi.size(), scaleFactor.size(), resourcePath.size()});
    // There is no early exit, so the last match wins and thresholds should rise. With 0 and 210, a
    // density of 320 picks level 1, while 160 and exactly 210 pick level 0.
    for (std::size_t i = 0; i < levels; ++i)
        if (density > dpi[i]) currentLevel = static_cast<int>(i);
}

Rect ScreenCtrlBase::ScaledRect(Rect r) const {
    const float s = ScaleFactor();
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

// With scale 2 and matrixCenter (400, 240), the point (10, 10) becomes (-380, -220), which is
// pixel (20, 20) once the matrix adds the centre back.
Rect ScreenCtrlBase::ScaledRectTopLeft(Rect r) const {
    const float s = ScaleFactor();
    return {r.x * s - matrixCenter.x, r.y * s - matrixCenter.y, r.width * s, r.height * s};
}

// Here x is the gap to the right edge. On a width of 800 with centre 400 and scale 2, x 5 and
// width 100 give 190; the right end is at 390, 10 pixels short of the edge.
Rect ScreenCtrlBase::ScaledRectTopRight(Rect r) const {
    const float s = ScaleFactor();
    return {Width() - matrixCenter.x - (r.x + r.width) * s, r.y * s - matrixCenter.y, r.width * s, r.height * s};
}

Rect ScreenCtrlBase::ScaledRectBottomLeft(Rect r) const {
    const float s = ScaleFactor();
    return {r.x * s - matrixCenter.x, Height() - matrixCenter.y - (r.y + r.height) * s, r.width * s, r.height * s};
}

Rect ScreenCtrlBase::ScaledRectBottomRight(Rect r) const {
    const float s = ScaleFactor();
    return {Width() - matrixCenter.x - (r.x + r.width) * s, Height() - matrixCenter.y - (r.y + r.height) * s,
            r.width * s, r.height * s};
}

// Here x and y are offsets from the screen's middle, and zero centres the rectangle. The halves
// are rounded so that odd sizes add no half pixels: 801 / 2 becomes 400.
Rect ScreenCtrlBase::ScaledRectCenter(Rect r) const {
    const float s = ScaleFactor();
    return {N(Width() / 2) - matrixCenter.x + (r.x - N(r.width / 2)) * s,
            N(Height() / 2) - matrixCenter.y + (r.y - N(r.height / 2)) * s, r.width * s, r.height * s};
}

Rect ScreenCtrlBase::FullScreenRect() const { return {-matrixCenter.x, -matrixCenter.y, Width(), Height()}; }

Vector2 ScreenCtrlBase::ScaledVector2(Vector2 v) const {
    const float s = ScaleFactor();
    return {v.x * s, v.y * s};
}

// The flip turns a height measured from the bottom into one from the top, as the GUI uses: y 100
// on a 480 high screen becomes 380. The inverse then makes the point comparable with the
// rectangles above.
Vector2 ScreenCtrlBase::AlignInput(Vector2 p) const {
    Vector3 aligned = matrix.inverse().MultiplyPoint({p.x, Height() - p.y, 0});
    return {aligned.x, aligned.y};
}

// ---- ScreenCtrl ----

void ScreenCtrl::Awake() {
    const Screen& screen = world().screen();
    Debug().Log("ScreenCtrl: " + IntToText(screen.width) + "x" + IntToText(screen.height) + " @ " +
                FloatToText(screen.dpi) + " dpi");
    ChooseLevel();
}

ScreenCtrl* ScreenCtrl::instance(World& world) {
    auto& remembered = world.Get<RememberedScreenCtrl>().screen;
    // A failed search is not remembered, so each call in a scene without a ScreenCtrl searches and
    // warns again.
    if (!remembered) remembered = world.FindObjectOfType<ScreenCtrl>();
    if (!remembered)
        world.Debug().LogWarning(
            "Could not locate an ScreenCtrl object. You have to have exactly one ScreenCtrl in the scene.");
    return remembered.get();
}

float ScreenCtrl::ScaleFactor(World& world) {
    if (ScreenCtrl* screen = instance(world)) return screen->ScaleFactor();
    return 1.0f;
}

std::string ScreenCtrl::ResourcePath(World& world) {
    if (ScreenCtrl* screen = instance(world)) return screen->ResourcePath();
    // Repeats the first default of resourcePath; change the two together.
    return "100percent/";
}

// ---- ScreenCtrl1 ----

void ScreenCtrl1::Awake() { ChooseLevel(); }

void ScreenCtrl1::Start() {
    // Registered whatever showDebugInfo says, since the flag is tested at each draw and can be
    // switched while running.
    world().Get<Gui>().Add(*this, [this](Gui& gui) { DrawDebugInfo(gui); });
}

void ScreenCtrl1::Update() {
    const Screen& screen = world().screen();
    // The saved size starts at 0, so the first update centres the origin. Later, a matrixCenter
    // set from outside lasts until the next change of size or offset.
    if (screen.width != savedWidth_ || screen.height != savedHeight_ || !(matrixCenterOffset == previousOffset_)) {
        if (centerMatrixOnScreen) {
            matrixCenter.x = N(static_cast<float>(screen.width) / 2) + matrixCenterOffset.x;
            matrixCenter.y = N(static_cast<float>(screen.height) / 2) + matrixCenterOffset.y;
        }
        savedWidth_ = screen.width;
        savedHeight_ = screen.height;
        previousOffset_ = matrixCenterOffset;
    }
    const bool turned = matrixAngle != previousAngle_;
    if (turned) rotation_ = Quaternion::Euler(0, 0, matrixAngle);
    // This must follow the centring step, so that a resize reaches the matrix in the same frame.
    if (turned || !(matrixCenter == previousCenter_) || !(matrixScale == previousScale_)) {
        matrix = Matrix4x4::TRS(matrixCenter, rotation_, matrixScale);
        previousAngle_ = matrixAngle;
        previousCenter_ = matrixCenter;
        previousScale_ = matrixScale;
    }
}

void ScreenCtrl1::DrawDebugInfo(Gui& gui) {
    if (!showDebugInfo) return;
    const Screen& screen = world().screen();
    gui.matrix = matrix;
    gui.Label(ScaledRectBottomRight(5, 5, 200, 40), IntToText(screen.width) + "x" + IntToText(screen.height) +
                                                        "px @ " + FormatFixed(screen.dpi, 2) + " dpi");
}

}  // namespace mma
