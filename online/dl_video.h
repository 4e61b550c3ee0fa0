// The first scene's intro-video step: a downloaded intro in the data folder ("Movies/Intro.mp4")
// plays first, then the app's own intro (PlayMovie) is enabled on the same object.
#pragma once

#include "platform/sequence/sequence.h"

namespace mma {

class DL_Video : public Component {
public:
    bool Once = false;

    void Start() override;
    // Goes straight on to the app's own intro.
    void withoutVideo();

private:
    Sequence PlayDownloaded();
};

}  // namespace mma
