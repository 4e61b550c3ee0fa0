#include "platform/ui/gui.h"

#include "platform/core/world.h"
#include "platform/input/input.h"

namespace mma {

Gui::Gui(World& world) : world_(world) {
    world.AddPhaseHook(Phase::EndOfFrame, [this] { Pass(); });
}

void Gui::Add(Component& owner, std::function<void(Gui&)> draw) { drawers_.push_back({&owner, std::move(draw)}); }

void Gui::Pass() {
    std::erase_if(drawers_, [](const Drawer& d) { return !d.owner; });
    commands_.clear();
    current_ = std::move(pending_);
    pending_.clear();
    const float height = static_cast<float>(world_.screen().height);
    for (const Touch& t : world_.Get<Input>().touches())
        if (t.phase == TouchPhase::Ended) current_.push_back({false, "", {t.position.x, height - t.position.y}, false});
    inPass_ = true;
    ++passes_;
    const auto drawers = drawers_;
    for (const Drawer& d : drawers) {
        Component* owner = d.owner.get();
        if (!owner || !owner->isActiveAndEnabled() || !d.draw) continue;
        origin_ = {};
        color = Color::white();
        matrix = Matrix4x4::identity();
        d.draw(*this);
    }
    origin_ = {};
    inPass_ = false;
    current_.clear();
}

void Gui::Record(GuiCommandKind kind, Rect rect, const std::string& text, const GuiStyle& style, bool clicked,
                 int windowId) {
    commands_.push_back({kind, rect, text, style, color, windowId, clicked, matrix, {}});
}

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
    commands_.back().texture = texture;
}

Rect Gui::Window(int id, Rect rect, const std::function<void(int)>& contents, const std::string& title,
                 const GuiStyle& style) {
    Rect r = Place(rect);
    Record(GuiCommandKind::Window, r, title, style, false, id);
    if (contents) {
        Vector2 saved = origin_;
        origin_ = {r.x, r.y};
        contents(id);
        origin_ = saved;
    }
    return rect;
}

const GuiCommand* Gui::Find(const std::string& text) const {
    for (const GuiCommand& c : commands_)
        if (c.text == text) return &c;
    return nullptr;
}

void Gui::Click(const std::string& text) { pending_.push_back({true, text, {}}); }
void Gui::ClickAt(Vector2 guiPoint) { pending_.push_back({false, "", guiPoint}); }

}  // namespace mma
