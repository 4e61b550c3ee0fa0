// Density-scaled screens drawn with the immediate-mode GUI. The screen's density picks a level:
// a scale factor for GUI rectangles and a resource prefix for the textures drawn at that density
// ("100percent/", "200percent/"). Rectangles are given in unscaled units and mapped to the screen,
// anchored at a corner or at the centre, relative to matrixCenter (the GUI origin).
//
// ScreenCtrl is the one a scene carries for the others to find (ScreenCtrl::instance); ScreenCtrl1
// also keeps `matrix` up to date every frame and can draw a line of screen information.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace mma {

class Gui;

class ScreenCtrlBase : public Component {
public:
    // One entry per level; the three lists are meant to be of one length (a shorter one limits
    // the levels that can be chosen).
    std::vector<float> dpi{0, 210};
    std::vector<std::string> resourcePath{"100percent/", "200percent/"};
    std::vector<float> scaleFactor{1, 2};
    int currentLevel = 0;
    bool centerMatrixOnScreen = true;
    Matrix4x4 matrix;
    float matrixAngle = 0;
    Vector3 matrixCenter;
    Vector3 matrixCenterOffset;
    Vector3 matrixScale{1, 1, 1};
    bool showDebugInfo = false;

    float ScaleFactor() const;
    const std::string& ResourcePath() const;

    Rect ScaledRect(Rect r) const;
    Rect ScaledRect(float x, float y, float w, float h) const { return ScaledRect(Rect{x, y, w, h}); }
    Rect ScaledRectTopLeft(Rect r) const;
    Rect ScaledRectTopLeft(float x, float y, float w, float h) const { return ScaledRectTopLeft(Rect{x, y, w, h}); }
    Rect ScaledRectTopRight(Rect r) const;
    Rect ScaledRectTopRight(float x, float y, float w, float h) const {
        return ScaledRectTopRight(Rect{x, y, w, h});
    }
    Rect ScaledRectBottomLeft(Rect r) const;
    Rect ScaledRectBottomLeft(float x, float y, float w, float h) const {
        return ScaledRectBottomLeft(Rect{x, y, w, h});
    }
    Rect ScaledRectBottomRight(Rect r) const;
    Rect ScaledRectBottomRight(float x, float y, float w, float h) const {
        return ScaledRectBottomRight(Rect{x, y, w, h});
    }
    Rect ScaledRectCenter(Rect r) const;
    Rect ScaledRectCenter(float x, float y, float w, float h) const { return ScaledRectCenter(Rect{x, y, w, h}); }
    Rect FullScreenRect() const;
    Vector2 ScaledVector2(Vector2 v) const;
    Vector2 ScaledVector2(float x, float y) const { return ScaledVector2(Vector2{x, y}); }
    // A screen point with its origin at the bottom left, through the inverse of `matrix`.
    Vector2 AlignInput(Vector2 screenPoint) const;

protected:
    // The last level whose threshold the density exceeds; an unknown density (1 or less) keeps it.
    void ChooseLevel();

private:
    int Level() const;
    float Width() const;
    float Height() const;
};

class ScreenCtrl : public ScreenCtrlBase {
public:
    void Awake() override;

    // The scene's ScreenCtrl, remembered until its object is gone; null, with a warning, when the
    // scene has none.
    static ScreenCtrl* instance(World& world);
    // The instance's values; without one, those of a level-0 ScreenCtrl with its starting lists.
    static float ScaleFactor(World& world);
    static std::string ResourcePath(World& world);
    using ScreenCtrlBase::ResourcePath;
    using ScreenCtrlBase::ScaleFactor;
};

class ScreenCtrl1 : public ScreenCtrlBase {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void DrawDebugInfo(Gui& gui);

    float previousAngle_ = -1;
    Vector3 previousCenter_;
    Vector3 previousScale_;
    Vector3 previousOffset_;
    Quaternion rotation_;
    int savedWidth_ = 0;
    int savedHeight_ = 0;
};

}  // namespace mma
