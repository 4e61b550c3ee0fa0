// Tells the player, once a session and in a plain line on the main menu, what happened to their
// progress when the stores did not open plainly: restored from the copy kept at the last start,
// started anew (and where the damaged file was kept), or not saved at all.
#pragma once

#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace mma {

class StoreDatabase;

class StoreStatusNotice : public Component {
public:
    Ref<Text> Line;
    Ref<GameObject> Panel;  // holds the line; shown only while there is something to tell

    void Awake() override;

    // The line for the stores' state; empty when they opened plainly.
    static std::string LineFor(const StoreDatabase& db);
};

}  // namespace mma
