// A spinning picture drawn with the immediate-mode GUI while switched on, at the density level
// of the scene's ScreenCtrl.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/resources.h"

namespace mma {

class Gui;

class LoadingIndicator : public Component {
public:
    bool on = false;
    float speedFactor = 200;  // degrees per second of game time
    // The scene's picture; at Start it becomes the picture of the same name for the chosen level.
    Ref<Texture> loadingIndicatorTex;

    void Start() override;
    void Show();
    void Show(Vector2 position);
    void Hide() { on = false; }

private:
    void Draw(Gui& gui);

    Rect textureRect_{0, 0, 32, 32};
    Vector2 offset_;
    Quaternion rotation_;
    Matrix4x4 matrix_;
};

}  // namespace mma
