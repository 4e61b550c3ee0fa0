// A renderer of a plain mesh (the mesh itself sits in a MeshFilter on the same object).
#pragma once

#include "platform/media/renderer.h"

namespace mma {

class MeshRenderer : public Renderer {};

}  // namespace mma
