/*
 * Opens a database group on construction and ends it once, through Commit or the destructor.
 */
#include "platform/store/store_group.h"

#include "platform/core/world.h"

namespace mma {

StoreGroup::StoreGroup(World& world) : StoreGroup(world.Get<StoreDatabase>()) {}

StoreGroup::StoreGroup(StoreDatabase& db) : db_(db), exceptions_(std::uncaught_exceptions()) { db_.BeginGroup(); }

StoreGroup::~StoreGroup() {
    // More uncaught exceptions than at construction mean this scope is unwinding, so the group
    // rolls back.
    if (!ended_) db_.EndGroup(std::uncaught_exceptions() <= exceptions_);
}

bool StoreGroup::Commit() {
    if (!ended_) {
        ended_ = true;
        result_ = db_.EndGroup(true);
    }
    return result_;
}

bool StoreGroup::ok() const { return !ended_ ? !db_.groupFailed_ : result_; }

}  // namespace mma
