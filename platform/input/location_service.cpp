/*
 * Simulates a location service whose start-up takes time, without a timer or a frame hook. Start
 * notes the moment at which start-up will be over, and Update, run by the status and data reads,
 * moves the status on once the clock has reached it. The position set beforehand waits in fix_ and
 * is copied to last_, the one callers see, when the service is running.
 */
#include "platform/input/location_service.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/text/parse.h"

namespace mma {

LocationService::LocationService(World& world) : world_(world) {
    const Settings& s = world.settings();
    enabledByUser_ = s.Value("location.enabled", "0") == "1";
    std::string outcome = s.Value("location.outcome", "running");
    // Any other text leaves the default outcome, Running.
    if (outcome == "failed") outcome_ = LocationServiceStatus::Failed;
    else if (outcome == "timeout") outcome_ = LocationServiceStatus::Initializing;
    startSeconds_ = std::max(0.0f, ParseFloat(s.Value("location.startSeconds", "1"), 1.0f));
    fix_.latitude = ParseFloat(s.Value("location.latitude", "0"));
    fix_.longitude = ParseFloat(s.Value("location.longitude", "0"));
    fix_.horizontalAccuracy = 10;
}

double LocationService::Now() const { return world_.time().unscaledTimeAsDouble(); }

void LocationService::Update() {
    if (status_ != LocationServiceStatus::Initializing) return;
    // The small tolerance lets a clock that rounding left just short of readyAt_ count as having
    // reached it.
    if (outcome_ == LocationServiceStatus::Initializing || Now() + 1e-9 < readyAt_) return;
    status_ = outcome_;
    if (status_ == LocationServiceStatus::Running) {
        last_ = fix_;
        // The fix is dated to the end of start-up, not to the read that noticed it: started at 10
        // s with a 1 s delay and first read at 15 s, it carries 11.
        last_.timestamp = readyAt_;
    }
}

LocationServiceStatus LocationService::status() {
    Update();
    return status_;
}

LocationInfo LocationService::lastData() {
    Update();
    return last_;
}

void LocationService::Start() {
    if (!enabledByUser_) {
        status_ = LocationServiceStatus::Failed;
        return;
    }
    // Settles a start-up whose time is over first, so one that has failed by now is started again
    // instead of being taken for still in progress.
    Update();
    if (status_ == LocationServiceStatus::Running || status_ == LocationServiceStatus::Initializing) return;
    status_ = LocationServiceStatus::Initializing;
    readyAt_ = Now() + startSeconds_;
    // With a delay of 0 the outcome is reached within this call.
    Update();
}

void LocationService::Stop() { status_ = LocationServiceStatus::Stopped; }

void LocationService::SetOutcome(LocationServiceStatus outcome, float startSeconds) {
    // Stopped is no result of a start, so it counts as a failure. A start already in progress
    // takes the new outcome but keeps its readyAt_.
    outcome_ = outcome == LocationServiceStatus::Stopped ? LocationServiceStatus::Failed : outcome;
    startSeconds_ = std::isfinite(startSeconds) ? std::max(0.0f, startSeconds) : 0.0f;
}

void LocationService::SetFix(float latitude, float longitude, float altitude, float horizontalAccuracy) {
    fix_ = {latitude, longitude, altitude, horizontalAccuracy, 0};
    // A running service reports a new fix at once, as a moving device would.
    if (status_ == LocationServiceStatus::Running) {
        last_ = fix_;
        last_.timestamp = Now();
    }
}

}  // namespace mma
