#include "foundation/loading_screen.h"

#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(LoadingScreen, "LoadingScreen");

// The loader shows the screen; its arrows run while it is shown (hiding it ends the sequence).
void LoadingScreen::OnEnable() {
    if (!world().Get<SequenceScheduler>().IsRunning(arrows_)) arrows_ = StartCoroutine(Arrows());
}

Sequence LoadingScreen::Arrows() {
    for (;;) {
        co_await Wait(0.5f);
        for (auto& arrow : LoadingArrows)
            if (arrow) arrow->enabled = false;
        ++CounterInt;
        if (CounterInt > static_cast<int>(LoadingArrows.size())) CounterInt = 1;
        for (int i = 0; i < CounterInt && i < static_cast<int>(LoadingArrows.size()); ++i)
            if (LoadingArrows[static_cast<std::size_t>(i)]) LoadingArrows[static_cast<std::size_t>(i)]->enabled = true;
    }
}

}  // namespace mma
