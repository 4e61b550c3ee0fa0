/*
 * Resolves anchors, pivot and offsets into screen rectangles by walking up the parents until a
 * root canvas or the screen supplies a fixed one. Nothing is stored in the component, so each
 * query reflects the current values.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/reflect/reflect.h"
#include "platform/ui/canvas.h"

namespace mma {

MMA_COMPONENT(RectTransform, "RectTransform");

namespace {
Rect ScreenArea(World& world) {
    const Screen& s = world.screen();
    return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}
}  // namespace

Rect RectTransform::ParentRect(KnownRects* known) const {
    Rect screen = ScreenArea(world());
    Transform* parent = transform()->parent();
    if (!parent) return screen;
    if (auto* rt = parent->gameObject()->GetComponent<RectTransform>()) {
        if (!known) return rt->ScreenRect(nullptr);
        for (const auto& [of, r] : *known)
            if (of == rt) return r;
        const Rect r = rt->ScreenRect(known);
        // Added after the recursive call, which may itself append ancestors to the list.
        known->emplace_back(rt, r);
        return r;
    }
    return screen;
}

Rect RectTransform::screenRect() const { return ScreenRect(nullptr); }

Rect RectTransform::screenRect(KnownRects& known) const { return ScreenRect(&known); }

Rect RectTransform::ScreenRect(KnownRects* known) const {
    // A root canvas is sized to the screen, whatever its own values say.
    if (auto* canvas = GetComponent<Canvas>(); canvas && canvas->rootCanvas() == canvas) return ScreenArea(world());
    Rect p = ParentRect(known);
    float minX = p.x + p.width * anchorMin.x, maxX = p.x + p.width * anchorMax.x;
    float minY = p.y + p.height * anchorMin.y, maxY = p.y + p.height * anchorMax.y;
    // sizeDelta adds to the span between the anchors. In an 800-wide parent the default values
    // give a span of 0, width 100, pivot at 400 and left edge at 350.
    float w = (maxX - minX) + sizeDelta.x;
    float h = (maxY - minY) + sizeDelta.y;
    float pivotX = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
    float pivotY = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
    return {pivotX - w * pivot.x, pivotY - h * pivot.y, w, h};
}

Rect RectTransform::rect() const {
    Rect r = screenRect();
    // Only the size depends on the parent; a centred 100 by 100 element gives -50, -50, 100, 100.
    return {-r.width * pivot.x, -r.height * pivot.y, r.width, r.height};
}

// The pivot can stay as it is, since with zero offsets it cancels out of the result.
void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

}  // namespace mma
