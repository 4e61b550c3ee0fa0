// The halls' small movers: cheering figures, a cycling light colour, a light whose intensity
// follows its turn, a highlight flash and a one-state player for UI and animation bindings.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/anim/animator.h"
#include "platform/core/math.h"
#include "platform/media/light.h"
#include "platform/media/material.h"

namespace mma {

class FansRandomAnim : public Component {
public:
    Ref<Animator> FanAnimC;
    float IntervallTime = 3;
    float timer = 0;
    int RandomAnimtation = 0;

protected:
    void Start() override;
    void Update() override;

private:
    void Cheer();
};

class ColorScript : public Component {
public:
    Ref<Material> LightMaterial;
    int ColorCounter = 0;
    static constexpr float kEvery = 2.5f;

protected:
    void Start() override;
    void Update() override;

private:
    void NextColour();
    float timer_ = 0;
};

class SunScript : public Component {
public:
    float DayIntensity = 1.43f;
    float StartIntensityNight = 0, difIntensity = 0;
    Vector3 DarkSundV;

protected:
    void Start() override;
    void Update() override;

private:
    Ref<Light> light_;
};

class HighLightIt : public Component {
public:
    float endtimeF = 0.75f;
    float timerF = 0;
    bool StartBool = false;
    void HighLigtIt();

protected:
    void Update() override;
};

class Play_Single_Animation : public Component {
public:
    void Play_Animation(const std::string& AnimatonName);
};

}  // namespace mma
