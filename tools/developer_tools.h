// The developer overlay of the `--dev` setting: the log console and a frame-rate label, made once
// at start-up and kept through every scene load, so every scene shows them.
#pragma once

#include "platform/core/world.h"

namespace mma {

class HUDFPS;

// Makes the overlay when the world's settings ask for it (or `force`); the label's component, or
// null when nothing was made.
HUDFPS* AddDeveloperTools(World& world, bool force = false);

}  // namespace mma
