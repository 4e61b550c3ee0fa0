/*
 * Runs registered draw functions at the end of the frame and turns their calls into a list of
 * drawing commands. A pass first gathers clicks, both queued ones and ended touches, then lets the
 * functions draw; buttons consume a matching click and report it through their return value.
 * Layout calls stack widgets downwards in the innermost open group. A group's totals are known
 * only when it closes, so memos_ carries them to the next pass, which must open its groups in the
 * same order to find them.
 */
#include "platform/ui/gui.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/input/input.h"

namespace mma {

Gui::Gui(World& world) : world_(world) {
    // The hook captures this, so the Gui must stay alive and in place for as long as the hook can
    // run.
    world.AddPhaseHook(Phase::EndOfFrame, [this] { Pass(); });
}

void Gui::Add(Component& owner, std::function<void(Gui&)> draw) { drawers_.push_back({&owner, std::move(draw)}); }

void Gui::Pass() {
    std::erase_if(drawers_, [](const Drawer& d) { return !d.owner; });
    commands_.clear();
    // Queued clicks get exactly one pass: what no widget takes is dropped at the end, and a click
    // queued while drawing waits in pending_ for the next pass.
    current_ = std::move(pending_);
    pending_.clear();
    const float height = static_cast<float>(world_.screen().height);
    // Touches count y from the bottom and the GUI from the top: on a screen 1080 high, y 1000
    // becomes 80.
    for (const Touch& t : world_.Get<Input>().touches())
        if (t.phase == TouchPhase::Ended) current_.push_back({false, "", {t.position.x, height - t.position.y}, false});
    inPass_ = true;
    ++passes_;
    // Walks a copy because a draw function may call Add, which changes drawers_; a drawer added
    // that way first runs in the next pass.
    const auto drawers = drawers_;
    for (const Drawer& d : drawers) {
        // Checked again here, since an earlier function in this pass may have destroyed the owner.
        Component* owner = d.owner.get();
        if (!owner || !owner->isActiveAndEnabled() || !d.draw) continue;
        origin_ = {};
        color = Color::white();
        matrix = Matrix4x4::identity();
        skin = nullptr;
        drawer_ = owner->GetInstanceID();
        // Group keys restart at 0 for each drawer, so the same sequence of Begin calls finds the
        // same memos as in the last pass.
        nextGroup_ = 0;
        groups_.clear();
        const Screen& screen = world_.screen();
        // The screen itself is the outermost area, so layout calls work without BeginArea.
        PushGroup({0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)}, true, false);
        d.draw(*this);
        // Groups left open by the function end with it.
        while (!groups_.empty()) PopGroup(groups_.back().area, groups_.back().scroll);
    }
    // Groups of functions that no longer draw are forgotten.
    std::erase_if(memos_, [this](const auto& entry) {
        for (const Drawer& d : drawers_)
            if (d.owner && d.owner->GetInstanceID() == entry.first.first) return false;
        return true;
    });
    origin_ = {};
    skin = nullptr;
    inPass_ = false;
    current_.clear();
}

void Gui::Record(GuiCommandKind kind, Rect rect, const std::string& text, const GuiStyle& style, bool clicked,
                 int windowId) {
    // Colour and matrix are copied as they stand now; later changes by the draw function affect
    // only later commands.
    commands_.push_back({kind, rect, text, style, color, windowId, clicked, matrix, {}});
}

// A click serves one widget only. The first one asked wins, so where two buttons overlap, or share
// a text, the one drawn earlier takes it.
bool Gui::TakeClick(const Rect& r, const std::string& text, bool injectedOnly) {
    for (auto it = current_.begin(); it != current_.end(); ++it) {
        if (injectedOnly && !it->injected) continue;
        bool hit = it->byText ? it->text == text : r.Contains(it->point);
        if (hit) {
            current_.erase(it);
            return true;
        }
    }
    return false;
}

bool Gui::TouchResting(const Rect& r) {
    const float height = static_cast<float>(world_.screen().height);
    for (const Touch& t : world_.Get<Input>().touches()) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        if (r.Contains({t.position.x, height - t.position.y})) return true;
    }
    return false;
}

void Gui::Label(Rect rect, const std::string& text, const GuiStyle& style) {
    Record(GuiCommandKind::Label, Place(rect), text, style, false);
}

void Gui::Box(Rect rect, const std::string& text, const GuiStyle& style) {
    Record(GuiCommandKind::Box, Place(rect), text, style, false);
}

bool Gui::Button(Rect rect, const std::string& text, const GuiStyle& style) {
    Rect r = Place(rect);
    bool clicked = inPass_ && TakeClick(r, text, false);
    Record(GuiCommandKind::Button, r, text, style, clicked);
    return clicked;
}

bool Gui::RepeatButton(Rect rect, const std::string& text, const GuiStyle& style) {
    Rect r = Place(rect);
    // A finger lifted from it has stopped holding it.
    bool held = inPass_ && (TakeClick(r, text, true) || TouchResting(r));
    Record(GuiCommandKind::RepeatButton, r, text, style, held);
    return held;
}

void Gui::DrawTexture(Rect rect, Texture* texture) {
    if (!texture) return;
    Record(GuiCommandKind::Texture, Place(rect), texture->name, {}, false);
    // Fills in the command that Record has just appended, so nothing may be recorded between the
    // two lines.
    commands_.back().texture = texture;
}

Rect Gui::Window(int id, Rect rect, const std::function<void(int)>& contents, const std::string& title,
                 const GuiStyle& style) {
    Rect r = Place(rect);
    Record(GuiCommandKind::Window, r, title, style, false, id);
    if (contents) {
        // Saved and restored so that widgets after the window, or in an enclosing window, keep
        // their own origin.
        Vector2 saved = origin_;
        origin_ = {r.x, r.y};
        contents(id);
        origin_ = saved;
    }
    return rect;
}

// ---- automatic layout ----

void Gui::PushGroup(Rect rect, bool area, bool scroll) {
    Group g;
    g.rect = rect;
    g.cursor = rect.y;
    g.key = nextGroup_++;
    g.area = area;
    g.scroll = scroll;
    g.scrollTop = rect.y;
    groups_.push_back(g);
}

void Gui::PopGroup(bool area, bool scroll) {
    // Ends groups up to the first of the kind asked for, so that a missing End call cannot leave
    // the rest of the function inside the wrong group.
    while (!groups_.empty()) {
        Group g = groups_.back();
        groups_.pop_back();
        // Overwrites what the last pass left under this key; LayoutRect and BeginScrollView read
        // it in the next pass.
        Memo& memo = memos_[{drawer_, g.key}];
        memo.fixed = g.fixed;
        memo.stretchy = g.stretchy;
        memo.contentHeight = g.cursor - g.scrollTop;
        if (!groups_.empty() && !g.area) {
            Group& parent = groups_.back();
            // After a scroll view the parent goes on below the visible part, however long the
            // contents are. An area leaves its parent's cursor alone.
            parent.cursor = g.scroll ? g.viewTop + g.viewHeight : std::max(parent.cursor, g.cursor);
        }
        if (g.area == area && g.scroll == scroll) return;
    }
}

Rect Gui::LayoutRect(const GuiStyle& style, Vector2 natural, bool wraps, const std::string& text) {
    // With no open group, as outside a pass, there is nothing to stack in or to remember.
    if (groups_.empty()) return {0, 0, natural.x, natural.y};
    Group& g = groups_.back();
    const GuiOffset& m = style.margin;
    Rect r;
    r.x = g.rect.x + m.left;
    const float room = std::max(0.0f, g.rect.width - m.left - m.right);
    r.width = style.stretchWidth || wraps ? room : natural.x;
    r.height = wraps ? currentSkin().CalcHeight(text, style, r.width) : natural.y;
    // Contents of a scroll view do not stretch; they keep their height and count as fixed.
    if (style.stretchHeight && !g.scroll) {
        const Memo& memo = memos_[{drawer_, g.key}];
        if (memo.stretchy > 0) {
            // Uses the last pass's totals, as this group is still filling. With height 300, 100 of
            // it fixed, two stretching children and margins of 5 above and below, each gets 200 /
            // 2 - 10 = 90.
            float share = (g.rect.height - memo.fixed) / static_cast<float>(memo.stretchy) - m.top - m.bottom;
            r.height = std::max(r.height, share);
        }
        ++g.stretchy;
    } else {
        g.fixed += r.height + m.top + m.bottom;
    }
    // Neighbouring margins add up: 4 below one widget and 4 above the next leave a gap of 8.
    r.y = g.cursor + m.top;
    g.cursor = r.y + r.height + m.bottom;
    return r;
}

bool Gui::LayoutButton(const std::string& text) { return LayoutButton(text, currentSkin().button); }

bool Gui::LayoutButton(const std::string& text, const GuiStyle& style) {
    Rect r = LayoutRect(style, currentSkin().CalcSize(text, style), false, text);
    bool clicked = inPass_ && TakeClick(r, text, false);
    Record(GuiCommandKind::Button, r, text, style, clicked);
    return clicked;
}

void Gui::LayoutLabel(const std::string& text) { LayoutLabel(text, currentSkin().label); }

void Gui::LayoutLabel(const std::string& text, const GuiStyle& style) {
    Rect r = LayoutRect(style, currentSkin().CalcSize(text, style), style.wordWrap, text);
    Record(GuiCommandKind::Label, r, text, style, false);
}

void Gui::BeginArea(Rect rect) { PushGroup(Place(rect), true, false); }

void Gui::BeginArea(Rect rect, const std::string& title, const GuiStyle& style) {
    Rect r = Place(rect);
    Record(GuiCommandKind::Box, r, title, style, false);
    const GuiOffset& p = style.padding;
    // The contents start below the title.
    float titleHeight = title.empty() ? 0.0f : currentSkin().CalcSize(title, style).y - p.top - p.bottom;
    PushGroup({r.x + p.left, r.y + p.top + titleHeight, std::max(0.0f, r.width - p.left - p.right),
               std::max(0.0f, r.height - p.top - p.bottom - titleHeight)},
              true, false);
}

void Gui::EndArea() { PopGroup(true, false); }

void Gui::BeginVertical() {
    if (groups_.empty()) return;
    Group& parent = groups_.back();
    // The nested group counts as one stretching child of its parent and is offered all the height
    // left: with a parent from 0 to 400 and the cursor at 150, that is 250.
    ++parent.stretchy;
    Rect r{parent.rect.x, parent.cursor, parent.rect.width,
           std::max(0.0f, parent.rect.y + parent.rect.height - parent.cursor)};
    PushGroup(r, false, false);
}

void Gui::EndVertical() { PopGroup(false, false); }

Vector2 Gui::BeginScrollView(Vector2 scrollPosition) {
    if (groups_.empty()) return scrollPosition;
    Group& parent = groups_.back();
    ++parent.stretchy;
    const GuiStyle& style = currentSkin().scrollView;
    Rect view{parent.rect.x, parent.cursor, parent.rect.width,
              std::max(0.0f, parent.rect.y + parent.rect.height - parent.cursor)};
    Record(GuiCommandKind::ScrollView, view, "", style, false);
    const GuiOffset& p = style.padding;
    const float inner = std::max(0.0f, view.height - p.top - p.bottom);
    // The group about to be pushed gets the next key; its memo holds the last contents' height.
    const Memo& memo = memos_[{drawer_, nextGroup_}];
    // The furthest useful scroll: contents of 500 in an inner height of 300 give 200, so a
    // position of 250 comes back as 200.
    const float reach = std::max(0.0f, memo.contentHeight - inner);
    // NaN or infinity becomes 0, and x is always 0, as scrolling is vertical only.
    Vector2 kept{0, std::isfinite(scrollPosition.y) ? Mathf::Clamp(scrollPosition.y, 0.0f, reach) : 0.0f};
    // Starts the contents higher by the scrolled distance: with the view at 100, no padding and a
    // scroll of 50, they begin at 50.
    PushGroup({view.x + p.left, view.y + p.top - kept.y, std::max(0.0f, view.width - p.left - p.right), inner}, false,
              true);
    // Fetched anew because the push may have moved the groups; parent must not be used from here
    // on.
    Group& contents = groups_.back();
    contents.scrollTop = contents.rect.y;
    // Kept unscrolled, so that PopGroup can put the parent's cursor just below the view.
    contents.viewTop = view.y;
    contents.viewHeight = view.height;
    return kept;
}

void Gui::EndScrollView() { PopGroup(false, true); }

// The pointer leads into commands_, so it must not be kept beyond the next recording or pass.
const GuiCommand* Gui::Find(const std::string& text) const {
    for (const GuiCommand& c : commands_)
        if (c.text == text) return &c;
    return nullptr;
}

void Gui::Click(const std::string& text) { pending_.push_back({true, text, {}}); }
void Gui::ClickAt(Vector2 guiPoint) { pending_.push_back({false, "", guiPoint}); }

}  // namespace mma
