#include "platform/ui/event_system.h"

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/reflect/reflect.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace mma {

MMA_COMPONENT(EventSystem, "EventSystem").ExecutionOrder(-10000);

namespace {
// Drawing order of an element: its root's creation, then the sibling index at each level.
void DrawKey(const Transform* t, std::vector<std::uint64_t>& key) {
    key.clear();
    for (; t->parent(); t = t->parent()) key.push_back(static_cast<std::uint64_t>(t->GetSiblingIndex()));
    key.push_back(t->gameObject()->GetInstanceID());
    std::reverse(key.begin(), key.end());
}
}  // namespace

Graphic* EventSystem::RaycastGraphic(World& world, Vector2 p) {
    // Kept between calls: every tap asks, and a tap should cost no allocation.
    thread_local std::vector<Graphic*> graphics;
    thread_local std::uint64_t graphicsVersion = 0;
    thread_local std::vector<std::uint64_t> key, bestKey;
    thread_local RectTransform::KnownRects known;
    known.clear();
    // Every graphic, shown or not, until an object or component is made or destroyed.
    if (graphicsVersion != world.objectsVersion()) {
        world.FindObjectsOfType(graphics, true);
        graphicsVersion = world.objectsVersion();
    }
    Graphic* best = nullptr;
    int bestOrder = 0;
    for (Graphic* g : graphics) {
        if (!g->raycastTarget || !g->enabled || !g->gameObject()->activeInHierarchy()) continue;
        // The place first: most graphics are elsewhere, and their canvas need not be looked for.
        RectTransform* rt = g->rectTransform();
        if (!rt || !rt->screenRect(known).Contains(p)) continue;
        Canvas* canvas = g->canvas();
        if (!canvas || !canvas->enabled || canvas->rootCanvas()->renderMode == RenderMode::WorldSpace) continue;
        int order = canvas->rootCanvas()->sortingOrder;
        DrawKey(g->transform(), key);
        if (!best || order > bestOrder || (order == bestOrder && key > bestKey)) {
            best = g;
            bestOrder = order;
            std::swap(bestKey, key);
        }
    }
    return best;
}

Selectable* EventSystem::RaycastSelectable(World& world, Vector2 p) {
    Graphic* g = RaycastGraphic(world, p);
    return g ? g->GetComponentInParent<Selectable>() : nullptr;
}

void EventSystem::StandAsideForAnother() {
    bool another = false;
    for (EventSystem* e : world().FindObjectsOfType<EventSystem>())
        if (e != this && e->enabled) another = true;
    enabled = !another;
}

void EventSystem::Update() {
    auto& input = world().Get<Input>();
    // A copy: a click may change the touches while they are walked.
    touches_.assign(input.touches().begin(), input.touches().end());
    auto pressOf = [this](int finger) {
        return std::find_if(pressed_.begin(), pressed_.end(), [finger](const Press& p) { return p.fingerId == finger; });
    };
    for (const Touch& t : touches_) {
        switch (t.phase) {
            case TouchPhase::Began: {
                Selectable* down = RaycastSelectable(world(), t.position);
                if (auto it = pressOf(t.fingerId); it != pressed_.end()) it->down = down;
                else pressed_.push_back({t.fingerId, down});
                break;
            }
            case TouchPhase::Ended: {
                auto it = pressOf(t.fingerId);
                if (it == pressed_.end()) break;
                Selectable* down = it->down.get();
                pressed_.erase(it);
                if (down && down == RaycastSelectable(world(), t.position) && down->IsInteractable())
                    down->OnPointerClick();
                break;
            }
            case TouchPhase::Canceled:
                if (auto it = pressOf(t.fingerId); it != pressed_.end()) pressed_.erase(it);
                break;
            default:
                break;
        }
    }
}

}  // namespace mma
