// The master volume of one world (world.Get<AudioSettings>()), and the record of every sound that
// started, so tests can hear what the game played.
#pragma once

#include <string>
#include <vector>

namespace mma {

class World;

struct AudioPlay {
    std::string object;  // the source's object
    std::string clip;
    bool oneShot = false;
    float volume = 0;  // as heard: source volume x one-shot scale x master, 0 when muted
    double time = 0;   // real seconds since the world began
};

class AudioSettings {
public:
    explicit AudioSettings(World&) {}

    // 0 silences every source; kept within 0 to 1.
    void SetMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }

    const std::vector<AudioPlay>& plays() const { return plays_; }
    void Record(AudioPlay play);
    void ClearPlays() { plays_.clear(); }

private:
    static constexpr std::size_t kMaxPlays = 10000;
    float masterVolume_ = 1;
    std::vector<AudioPlay> plays_;
};

}  // namespace mma
