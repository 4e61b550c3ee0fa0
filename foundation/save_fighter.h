// A component that scenes carry from an older save scheme: it stores and loads nothing. Its
// operation exists because bindings may still name it.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace mma {

class Save_Fighter : public Component {
public:
    std::vector<Ref<GameObject>> All_Your_Fighters_ON_Start;

    void Start() override {}
    void Check_Type_And_Load() {}
};

}  // namespace mma
