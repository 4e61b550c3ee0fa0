#include "foundation/onexit_main_menu.h"

#include "foundation/back_key.h"
#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(onexitMainMenu, "onexitMainMenu");

void onexitMainMenu::Update() {
    if (!BackKeyReleased(world())) return;
    // Both lists need two entries; a short list makes the missing panels count as closed.
    auto panelOpen = [&](std::size_t i) { return i < otherGO.size() && otherGO[i] && otherGO[i]->activeInHierarchy(); };
    auto closeButton = [&](std::size_t i) { return i < otherBtnGO.size() ? otherBtnGO[i].get() : nullptr; };
    bool handled = false;
    if (panelOpen(0)) {
        ClickButtonOn(closeButton(0));
        handled = true;
    }
    if (panelOpen(1)) {
        ClickButtonOn(closeButton(1));
        return;
    }
    if (!handled) ClickButtonOn(gameObject());
}

}  // namespace mma
