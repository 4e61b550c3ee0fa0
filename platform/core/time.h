// The clock of one world. The world writes it at the start of each frame; game code reads it.
#pragma once

namespace mma {

class Time {
public:
    float deltaTime = 0;          // scaled; inside FixedUpdate it is fixedDeltaTime
    float unscaledDeltaTime = 0;  // real, capped by maximumDeltaTime
    float timeScale = 1;
    float time = 0;               // scaled seconds since the world began
    float unscaledTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float smoothDeltaTime = 0;
    int frameCount = 0;
    int targetFrameRate = -1;     // recorded only; the front end may honour it
    bool inFixedTimeStep = false;

    double timeAsDouble() const { return scaledTotal_; }
    double unscaledTimeAsDouble() const { return unscaledTotal_; }

private:
    friend class World;
    double scaledTotal_ = 0;
    double unscaledTotal_ = 0;
    double fixedAccumulator_ = 0;
};

}  // namespace mma
