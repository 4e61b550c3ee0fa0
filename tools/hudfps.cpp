#include "tools/hudfps.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/reflect/reflect.h"
#include "platform/text/format.h"

namespace mma {

MMA_COMPONENT(HUDFPS, "HUDFPS");

void HUDFPS::Start() {
    TextCopmponent = GetComponent<Text>();
    timeleft = updateInterval;
    StartCoroutine(EverySecond(), "EverySecond");
}

// Real seconds, like the count itself, so a paused game still gets its "0.00 FPS".
Sequence HUDFPS::EverySecond() {
    while (true) {
        TestB = true;
        co_await WaitRealtime(1.0f);
    }
}

void HUDFPS::Update() {
    const float dt = time().unscaledDeltaTime;
    if (!(dt > 0)) return;  // no time passed: nothing to count
    timeleft -= dt;
    accum += time().timeScale / dt;
    ++frames;
    if (timeleft > 0) return;
    float fps = frames > 0 ? accum / static_cast<float>(frames) : 0.0f;
    if (!std::isfinite(fps)) fps = 0;
    if (TestB) {
        if (TextCopmponent) TextCopmponent->text = FormatFixed(fps, 2) + " FPS";
        TestB = false;
    }
    if (TextCopmponent) TextCopmponent->color = fps < 10 ? Color::red() : fps < 30 ? Color::yellow() : Color::green();
    accum = 0;
    frames = 0;
    timeleft = updateInterval;
}

}  // namespace mma
