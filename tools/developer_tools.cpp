/*
 * Readies the log console first and the frame-rate label second, and hands back the label's
 * component. Both steps look for what is already there, so a further call returns the existing
 * label instead of stacking another.
 */
#include "tools/developer_tools.h"

#include "platform/core/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tools/hudfps.h"
#include "tools/quenmira_debug_console.h"

namespace mma {

HUDFPS* AddDeveloperTools(World& world, bool force) {
    if (!force && !world.settings().developer) return nullptr;
    QuenmiraDebugConsole& console = QuenmiraDebugConsole::instance(world);
    // A skin the console already carries is kept; only an empty one is filled.
    if (!console.ConsoleSkin) console.ConsoleSkin = world.Get<Resources>().Load<GuiSkinAsset>("Tools/ConsoleSkin");

    if (GameObject* existing = world.Find("DeveloperHUD"))
        if (auto* fps = existing->GetComponentInChildren<HUDFPS>()) return fps;
    GameObject* hud = world.CreateGameObject("DeveloperHUD");
    hud->AddComponent<Canvas>()->sortingOrder = 1000;  // over every scene's own canvases
    hud->AddComponent<RectTransform>()->Stretch();
    GameObject* label = world.CreateGameObject("FPS", hud->transform());
    auto* rect = label->AddComponent<RectTransform>();
    rect->anchorMin = {0.8f, 0.94f};
    rect->anchorMax = {0.99f, 0.99f};
    // With no extra size the label fills exactly the space between its anchors: 800 to 990 on a
    // canvas 1000 wide.
    rect->sizeDelta = {0, 0};
    auto* text = label->AddComponent<Text>();
    text->fontSize = 28;
    text->alignment = TextAnchor::UpperRight;
    // Touches pass through the label to whatever lies under it.
    text->raycastTarget = false;
    auto* fps = label->AddComponent<HUDFPS>();
    // Marking the root is enough, as the label is its child.
    world.DontDestroyOnLoad(hud);
    return fps;
}

}  // namespace mma
