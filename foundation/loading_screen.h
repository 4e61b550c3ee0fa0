// The loading screen's arrows: one more lights up every 0.5 s, then it starts again from one.
#pragma once

#include <vector>

#include "platform/sequence/sequence.h"
#include "platform/ui/image.h"

namespace mma {

class LoadingScreen : public Component {
public:
    std::vector<Ref<Image>> LoadingArrows;
    int CounterInt = 0;

    void OnEnable() override;

private:
    Sequence Arrows();
    SequenceHandle arrows_;
};

}  // namespace mma
