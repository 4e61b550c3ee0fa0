#include "fight/ending/winning_by_points.h"

#include "platform/reflect/reflect.h"

namespace mma {

MMA_COMPONENT(WinningByPoints, "WinningByPoints");

}  // namespace mma
