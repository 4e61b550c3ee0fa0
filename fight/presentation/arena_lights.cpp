/*
 * Drives small visual effects, each a component working alone with no state shared between them.
 * The fans, the colour cycle and the highlight each advance a timer of their own by the frame's
 * deltaTime and act when it runs out. The sun recomputes its light's intensity in Update from
 * values taken in Start, and the single-animation player acts when it is called.
 */
#include "fight/presentation/arena_lights.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/reflect/reflect.h"
#include "platform/ui/image.h"

namespace mma {
namespace {
const std::string kTint = "_TintColor";
const std::string kCheers[] = {"ArmWave", "Yelling", "HandsUp"};
constexpr Color kHighlight{0, 1, 0.17254902f, 0.23529412f};
}  // namespace

void FansRandomAnim::Start() {
    if (!FanAnimC) FanAnimC = GetComponent<Animator>();
    Cheer();
}

void FansRandomAnim::Update() {
    timer += time().deltaTime;
    if (timer > IntervallTime) Cheer();
}

void FansRandomAnim::Cheer() {
    // The draw indexes kCheers, so its bounds have to change together with the array's length.
    RandomAnimtation = random().Range(0, 3);
    if (Animator* animator = FanAnimC.get()) animator->Play(kCheers[RandomAnimtation]);
    timer = 0;
}

void ColorScript::Start() { NextColour(); }

void ColorScript::Update() {
    timer_ += time().deltaTime;
    if (timer_ >= kEvery) {
        // Subtracting the period instead of zeroing the timer carries the overshoot on: 2.6
        // seconds leaves 0.1, so the rhythm does not drift.
        timer_ -= kEvery;
        NextColour();
    }
}

// Red, blue, white, and round again.
void ColorScript::NextColour() {
    static constexpr Color kColours[] = {{1, 0, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
    if (Material* material = LightMaterial.get()) material->SetColor(kTint, kColours[ColorCounter % 3]);
    ColorCounter = (ColorCounter + 1) % 3;
}

void SunScript::Start() {
    light_ = GetComponent<Light>();
    if (Light* light = light_.get()) StartIntensityNight = light->intensity;
    // With the default DayIntensity of 1.43, a light set to 0.43 gives a span of 1.0.
    difIntensity = DayIntensity - StartIntensityNight;
    DarkSundV = transform()->position();
}

void SunScript::Update() {
    Light* light = light_.get();
    if (!light) return;
    // A light standing at height 0 would divide by zero: it keeps its night intensity.
    const float scale = DarkSundV.y * 50;
    if (std::fabs(scale) < 1e-6f) return;
    const float yaw = transform()->eulerAngles().y;
    light->intensity = StartIntensityNight - 0.45f + difIntensity * (yaw - DarkSundV.y) / scale;
}

void HighLightIt::HighLigtIt() {
    if (Image* image = GetComponent<Image>()) image->color = kHighlight;
    // A second call during a flash starts the time afresh, so the highlight lasts endtimeF from
    // the latest call.
    timerF = 0;
    StartBool = true;
}

void HighLightIt::Update() {
    if (!StartBool) return;
    timerF += time().deltaTime;
    if (timerF < endtimeF) return;
    if (Image* image = GetComponent<Image>()) image->color = Color{kHighlight.r, kHighlight.g, kHighlight.b, 0};
    StartBool = false;
    timerF = 0;
}

void Play_Single_Animation::Play_Animation(const std::string& AnimatonName) {
    if (Animator* animator = GetComponent<Animator>()) animator->Play(AnimatonName);
}

MMA_COMPONENT(FansRandomAnim, "FansRandomAnim");
MMA_COMPONENT(ColorScript, "ColorScript");
MMA_COMPONENT(SunScript, "SunScript");
MMA_COMPONENT(HighLightIt, "HighLightIt").Method("HighLigtIt", &HighLightIt::HighLigtIt);
MMA_COMPONENT(Play_Single_Animation, "Play_Single_Animation")
    .Method("Play_Animation", &Play_Single_Animation::Play_Animation);

}  // namespace mma
