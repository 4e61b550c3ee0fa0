// The world's random numbers, seeded by a setting. Tests can queue the values that the next
// draws return and read back the recent draws' ranges, in order.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/core/math.h"

namespace mma {

class Random {
public:
    explicit Random(std::uint64_t seed = 12345) { InitState(seed); }
    void InitState(std::uint64_t seed);

    // [a, b): b is excluded; b <= a returns a.
    int Range(int a, int b);
    // [a, b]: both bounds included.
    float Range(float a, float b);
    // [0, 1] inclusive, as the engine's value.
    float value() { return Range(0.0f, 1.0f); }
    // [0, 1) exclusive, for shuffles that index with it.
    float Value01Exclusive();
    // A point inside the unit sphere (its surface included), uniform over the ball, from exactly
    // three draws, always in this order, so a seeded run stays the same whatever the point:
    //   z = Range(-1f, 1f), an angle = Range(0f, 360f) degrees, u = Range(0f, 1f);
    // the point is the unit direction (sqrt(1 - z^2) cos a, sqrt(1 - z^2) sin a, z) at radius cbrt(u).
    Vector3 insideUnitSphere();

    struct Draw {
        bool isInt;
        double a, b, result;
    };
    // Scripted mode: each queued value is returned by the next draw as it stands (an int draw takes
    // its integer part). When the queue runs dry the generator takes over again.
    void Script(std::vector<double> values);
    void ClearScript() { scripted_.clear(); }
    bool scripted() const { return !scripted_.empty(); }
    // The draws so far, oldest first; a long session keeps only the most recent ones.
    const std::vector<Draw>& Draws() const { return draws_; }
    void ClearDraws() { draws_.clear(); }

private:
    static constexpr std::size_t kMaxDraws = 20000;
    void Record(Draw d);
    std::uint64_t NextU64();
    std::uint64_t state_[2];
    std::deque<double> scripted_;
    std::vector<Draw> draws_;
};

}  // namespace mma
