/*
 * Turns a seed into a repeatable stream of ints, floats and points. Each draw takes the front of
 * the scripted queue while a value waits there and steps the 128-bit generator state otherwise, so
 * scripted draws leave the seeded stream where it was. Either way the draw is then recorded with
 * its range.
 */
#include "platform/core/random.h"

#include <algorithm>
#include <cmath>

namespace mma {

namespace {
// Advances x in place, so two calls in a row mix two different inputs.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::InitState(std::uint64_t seed) {
    // The mixing is one-to-one, so the two words differ and can't both be zero, a state the
    // generator would never leave.
    state_[0] = SplitMix(seed);
    state_[1] = SplitMix(seed);
}

// xoroshiro128+: small, fast and the same on every machine.
std::uint64_t Random::NextU64() {
    std::uint64_t s0 = state_[0], s1 = state_[1];
    std::uint64_t result = s0 + s1;
    s1 ^= s0;
    state_[0] = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
    state_[1] = (s1 << 37) | (s1 >> 27);
    return result;
}

void Random::Record(Draw d) {
    // Dropping 10000 of 20000 at once keeps the shift of the vector rare.
    if (draws_.size() >= kMaxDraws) draws_.erase(draws_.begin(), draws_.begin() + kMaxDraws / 2);
    draws_.push_back(d);
}

void Random::Script(std::vector<double> values) {
    for (double v : values) scripted_.push_back(v);
}

int Random::Range(int a, int b) {
    int result;
    if (!scripted_.empty()) {
        result = static_cast<int>(scripted_.front());
        scripted_.pop_front();
    } else if (b <= a) {
        result = a;
    } else {
        // Widened first, as b - a can overflow an int. Range(2, 5) has span 3 and gives 2, 3 or 4.
        auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
        result = static_cast<int>(a + static_cast<std::int64_t>(NextU64() % span));
    }
    Record({true, double(a), double(b), double(result)});
    return result;
}

float Random::Range(float a, float b) {
    float result;
    if (!scripted_.empty()) {
        result = static_cast<float>(scripted_.front());
        scripted_.pop_front();
    } else {
        // 24 random bits over 2^24 - 1 steps, so both ends can come out.
        float u = static_cast<float>(NextU64() >> 40) / 16777215.0f;
        result = a + (b - a) * u;
        // Rounding can carry the sum past the upper end, which is a when the bounds are reversed.
        if (result > std::fmax(a, b)) result = std::fmax(a, b);
    }
    Record({false, a, b, result});
    return result;
}

Vector3 Random::insideUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 360.0f) * Mathf::Deg2Rad;
    const float u = Range(0.0f, 1.0f);
    // Scripted draws may lie outside their ranges: clamp them into the ball's.
    const float zc = std::clamp(std::isfinite(z) ? z : 0.0f, -1.0f, 1.0f);
    // Volume grows with the cube of the radius, so the cube root spreads points evenly: u = 0.125
    // gives 0.5.
    const float r = std::cbrt(std::clamp(std::isfinite(u) ? u : 0.0f, 0.0f, 1.0f));
    const float a = std::isfinite(angle) ? angle : 0.0f;
    const float across = std::sqrt(std::max(0.0f, 1.0f - zc * zc));
    Vector3 p{across * std::cos(a) * r, across * std::sin(a) * r, zc * r};
    // Rounding may leave a point on the surface a hair outside it.
    while (p.sqrMagnitude() > 1.0f) p = p * 0.9999999f;
    return p;
}

float Random::Value01Exclusive() {
    float result;
    if (!scripted_.empty()) {
        result = static_cast<float>(scripted_.front());
        scripted_.pop_front();
        // Negated so that NaN becomes 0 too.
        if (!(result >= 0.0f && result < 1.0f)) result = 0.0f;
    } else {
        // At most 16777215 / 16777216, which a float holds exactly, so 1 can't come out.
        result = static_cast<float>(NextU64() >> 40) / 16777216.0f;
    }
    Record({false, 0.0, 1.0, result});
    return result;
}

}  // namespace mma
