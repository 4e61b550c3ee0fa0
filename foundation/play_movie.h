// The first scene's intro: the intro video, then the main menu, or the tutorial on a first game.
#pragma once

#include <string>

#include "platform/sequence/sequence.h"

namespace mma {

class PlayMovie : public Component {
public:
    void OnEnable() override;
    // The content unpacker calls this when it has finished; the intro needs nothing from it.
    void StartNextScene() {}

    Sequence PlayStartMovie();
    Sequence StartLoading(std::string LevelName);

private:
    bool played_ = false;
};

}  // namespace mma
