/*
 * With the default motion (0, 0, 1) the object advances 0.02 along z per frame.
 */
#include "foundation/move.h"

#include "platform/core/transform.h"
#include "platform/reflect/reflect.h"

namespace mma {

namespace {
constexpr float kStepPerFrame = 0.02f;
}

void Move::Update() { transform()->SetPosition(transform()->position() + motion * kStepPerFrame); }

MMA_COMPONENT(Move, "Move");

}  // namespace mma
