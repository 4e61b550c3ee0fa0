// One GUI text style that the scene sets, for a screen to draw with.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/gui.h"

namespace mma {

class SingleGUIStyle : public Component {
public:
    GuiStyle style;
};

}  // namespace mma
