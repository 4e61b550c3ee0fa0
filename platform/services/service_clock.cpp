/*
 * Holds waiting replies in one list and empties it of the due ones in the Sequences phase. After
 * just adds an entry with its due time and a running number; RunDue takes out, sorts and runs what
 * is due.
 */
#include "platform/services/service_clock.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"

namespace mma {

ServiceClock::ServiceClock(World& world) : world_(world) {
    world.AddPhaseHook(Phase::Sequences, [this] { RunDue(); });
}

void ServiceClock::After(double realSeconds, std::function<void()> reply) {
    if (!reply) return;
    // An infinite, NaN or negative delay becomes zero, so the reply is due at the next RunDue.
    if (!std::isfinite(realSeconds) || realSeconds < 0) realSeconds = 0;
    replies_.push_back({world_.time().unscaledTimeAsDouble() + realSeconds, next_++, std::move(reply)});
}

void ServiceClock::RunDue() {
    const double now = world_.time().unscaledTimeAsDouble() + 1e-9;
    std::vector<Reply> due;
    // Due replies leave the list before one runs, since a reply that calls After would invalidate
    // these iterators.
    for (auto it = replies_.begin(); it != replies_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = replies_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(), [](const Reply& a, const Reply& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // A reply may ask for more; those wait for a later frame.
    for (Reply& r : due) r.run();
}

}  // namespace mma
