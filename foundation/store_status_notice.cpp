/*
 * Turns the store database's status into one sentence for the menu. Awake asks LineFor for it
 * unless the world's StoreStatusTold flag is set, then writes it to the label and the log and
 * shows or hides the panel to match.
 */
#include "foundation/store_status_notice.h"

#include "platform/core/world.h"
#include "platform/reflect/reflect.h"
#include "platform/store/store_database.h"

namespace mma {

MMA_COMPONENT(StoreStatusNotice, "StoreStatusNotice");

namespace {

// Whether this session's player has been told; a per-world service, so each session tells once.
struct StoreStatusTold {
    explicit StoreStatusTold(World&) {}
    bool told = false;
};

}  // namespace

std::string StoreStatusNotice::LineFor(const StoreDatabase& db) {
    switch (db.status()) {
        case StoreStatus::Ready: return {};
        case StoreStatus::Restored:
            return "Your saved progress could not be read. It was restored from the copy kept when the game last "
                   "started; what you did after that is lost.";
        case StoreStatus::StartedFresh:
            return db.damagedCopy().empty()
                       ? "Your saved progress could not be read and no copy of it was found, so the game starts anew."
                       : "Your saved progress could not be read and no copy of it was found, so the game starts anew. "
                         "The damaged file was kept at " + db.damagedCopy().string() + ".";
        case StoreStatus::Unreadable:
            return "Your saved progress cannot be read or written here, so progress will not be saved.";
    }
    return {};
}

void StoreStatusNotice::Awake() {
    auto& told = world().Get<StoreStatusTold>();
    // Once the flag is set the line stays empty, so a later Awake in the same world hides the
    // panel.
    const std::string line = told.told ? std::string() : LineFor(world().Get<StoreDatabase>());
    if (!line.empty()) {
        // Set only when there was something to tell; after a Ready status the flag stays false and
        // the next Awake asks the database again.
        told.told = true;
        if (Line) Line->text = line;
        Debug().Log(line);
    }
    if (Panel) Panel->SetActive(!line.empty());
}

}  // namespace mma
