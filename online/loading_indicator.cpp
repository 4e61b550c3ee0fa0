/*
 * Draws a turning texture from a GUI callback that Start registers. Show and Hide only set the
 * switch and the offset, which the callback reads on its next pass. Scale and origin come from the
 * scene's ScreenCtrl, and without one nothing is drawn.
 */
#include "online/loading_indicator.h"

#include "online/screen_ctrl.h"
#include "platform/core/world.h"
#include "platform/reflect/reflect.h"
#include "platform/ui/gui.h"

namespace mma {

MMA_COMPONENT(LoadingIndicator, "LoadingIndicator")
    .Method("Show", static_cast<void (LoadingIndicator::*)()>(&LoadingIndicator::Show))
    .Method("Hide", &LoadingIndicator::Hide);

void LoadingIndicator::Start() {
    if (loadingIndicatorTex) {
        // The size must be read before the picture is replaced: ScaledRectCenter applies the
        // level's scale itself, so a width of 32 at scale 2 is drawn 64 wide whatever the new
        // picture measures.
        textureRect_.width = static_cast<float>(loadingIndicatorTex->width);
        textureRect_.height = static_cast<float>(loadingIndicatorTex->height);
        // The scene's picture gives the size; the level's picture of that name is drawn.
        loadingIndicatorTex =
            world().Get<Resources>().Load<Texture>(ScreenCtrl::ResourcePath(world()) + loadingIndicatorTex->name);
    }
    world().Get<Gui>().Add(*this, [this](Gui& gui) { Draw(gui); });
}

// Clears any offset left by an earlier Show with a position.
void LoadingIndicator::Show() { Show({0, 0}); }

void LoadingIndicator::Show(Vector2 position) {
    offset_ = position;
    on = true;
}

void LoadingIndicator::Draw(Gui& gui) {
    if (!on) return;
    ScreenCtrl* screen = ScreenCtrl::instance(world());
    if (!screen) return;
    // The angle follows from total game time, so no state builds up; at 200 degrees per second a
    // turn takes 1.8 s.
    rotation_ = Quaternion::Euler(0, 0, time().time * speedFactor);
    const Screen& size = world().screen();
    Vector3 position = screen->matrixCenter -
                       Vector3(static_cast<float>(size.width) * 0.5f, static_cast<float>(size.height) * 0.5f, 0) +
                       Vector3(offset_.x, offset_.y, 0) * screen->ScaleFactor();
    matrix_ = Matrix4x4::TRS(position, rotation_, Vector3::one());
    gui.matrix = matrix_;
    gui.DrawTexture(screen->ScaledRectCenter(textureRect_), loadingIndicatorTex.get());
}

}  // namespace mma
