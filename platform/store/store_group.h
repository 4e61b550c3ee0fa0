// Writes that belong together, stored all or none: a fighter record, a purchase (the price taken
// and what was bought), a payout with its progress, the first start.
//
// A StoreGroup puts every write made while it lives, to PrefsStore, PlainPrefs and SaveStore of
// its world, into one SQLite transaction:
//
//   bool Buy(World& world, int price, std::string_view fighter) {
//       auto& prefs = world.Get<PrefsStore>();
//       if (prefs.GetInt("Gold") < price) return false;
//       StoreGroup group(world);
//       prefs.SetInt("Gold", prefs.GetInt("Gold") - price);
//       OwnershipList::Add(world, OwnershipList::kFighters, fighter);
//       return group.Commit();  // or let the scope end, which commits too
//   }
//
// or, as one call:   bool stored = StoreGroup::Run(world, [&] { ...writes... });
//
// - All or none: the group commits when it ends (Commit, Run's return, or the end of its scope).
//   A kill before that leaves none of its writes; after it, all of them.
// - Reads made inside see the group's own writes (a balance read after the price was taken).
// - A write that is refused (an unsafe name, a NaN) or fails rolls the whole group back at once;
//   that write and every later one in the group report false without being tried, Commit
//   reports false, and the group logs one line when it ends. Reads then see what is stored.
// - A thrown exception that leaves the scope rolls the group back (and goes on).
// - Groups nest: an inner group joins the outer one and only the outermost commits. An inner
//   Commit reports whether the group is still whole; a failure inside fails the outer group.
//   So a function that groups its own writes (FighterRecord::Write) can be called inside a bigger
//   group (a purchase) and becomes part of it.
// - Outside any group each write commits by itself, as before.
// - A group belongs to one frame: never keep one across a co_await or between frames (every
//   other write of the game would join it). One left open at the end of a frame is logged.
// - While the stores are unreadable a group stores nothing and reports false (the stores' own
//   line says so once per session).
#pragma once

#include <exception>
#include <utility>

#include "platform/store/store_database.h"

namespace mma {

class World;

class StoreGroup {
public:
    explicit StoreGroup(World& world);
    explicit StoreGroup(StoreDatabase& db);
    ~StoreGroup();
    StoreGroup(const StoreGroup&) = delete;
    StoreGroup& operator=(const StoreGroup&) = delete;

    // Ends the group now. The outermost commits: true when every write of the group is stored.
    // An inner one: true while the whole group is still good. Later calls give the same answer.
    bool Commit();
    // True while no write of the group has failed.
    bool ok() const;

    // Runs `writes` inside a group; true when all of them were stored. An exception thrown by
    // `writes` rolls the group back and is passed on.
    template <class Writes>
    static bool Run(World& world, Writes&& writes) {
        StoreGroup group(world);
        std::forward<Writes>(writes)();
        return group.Commit();
    }

private:
    StoreDatabase& db_;
    int exceptions_;
    bool ended_ = false;
    bool result_ = false;
};

}  // namespace mma
