// The 3D preview of a fighter on the club and store screens: the fighter's body model under the
// screen's anchor, dressed, with the selection animations.
#pragma once

#include <string>

#include "foundation/fighter_dressing.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace mma {

class FighterStats;

inline constexpr const char* kSelectionController = "SelectionAnimP1";

// The anchor's scale follows the fighter's height: 182.5 cm gives 30 on every axis.
Vector3 PreviewAnchorScale(int height);

// Scales the anchor, replaces `previous` (destroyed) by the fighter's body model with `modelScale`,
// dresses it as `member` does and hangs it under the anchor. A fighter whose body names no model
// leaves no preview (and a line in the log).
void ShowPreviewModel(World& world, GameObject& anchor, FighterStats& fighter, Ref<GameObject>& previous,
                      Vector3 modelScale, DressingMember member);

}  // namespace mma
