#include "platform/media/audio_settings.h"

#include <cmath>

#include "platform/core/math.h"

namespace mma {

void AudioSettings::SetMasterVolume(float volume) {
    if (std::isnan(volume)) return;
    masterVolume_ = Mathf::Clamp01(volume);
}

void AudioSettings::Record(AudioPlay play) {
    // A long session keeps the newer half.
    if (plays_.size() >= kMaxPlays) plays_.erase(plays_.begin(), plays_.begin() + kMaxPlays / 2);
    plays_.push_back(std::move(play));
}

}  // namespace mma
