/*
 * Turns the object 15, 30 and 45 degrees a second about x, y and z, whatever the frame rate.
 */
#include "tools/rotator.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(Rotator, "Rotator");

void Rotator::Update() { transform()->Rotate(Vector3{15, 30, 45} * time().deltaTime); }

}  // namespace mma
