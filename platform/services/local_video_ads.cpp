/*
 * Simulates videos that play one at a time. Readiness is worked out from the time since Initialize
 * whenever it is asked for, not announced by an event. Show appends an entry to the list at once,
 * and a later ServiceClock reply marks it ended and reports the result.
 */
#include "platform/services/local_video_ads.h"

#include "platform/core/world.h"
#include "platform/services/service_clock.h"
#include "platform/text/parse.h"

namespace mma {

LocalVideoAds::LocalVideoAds(World& world) : world_(world) {
    const Settings& s = world.settings();
    supported = s.Value("ads.videoSupported", "1") != "0";
    std::string r = s.Value("ads.videoResult", "finished");
    result = r == "skipped" ? ShowResult::Skipped : r == "failed" ? ShowResult::Failed : ShowResult::Finished;
    readySeconds = std::max(0.0f, ParseFloat(s.Value("ads.videoReadySeconds", "0.5"), 0.5f));
    showSeconds = std::max(0.0f, ParseFloat(s.Value("ads.showSeconds", "1"), 1.0f));
}

void LocalVideoAds::Initialize(const std::string&, bool testMode) {
    // A repeated call changes nothing, so the waiting time still counts from the first one and its
    // test mode stays.
    if (!supported || initialized_) return;
    initialized_ = true;
    testMode_ = testMode;
    initializedAt_ = world_.time().unscaledTimeAsDouble();
}

bool LocalVideoAds::IsReady(const std::string& placementId) {
    if (!initialized_ || showing_ || placementId.empty()) return false;
    // The small tolerance absorbs rounding: initialized at 12.0 with readySeconds 0.5, a placement
    // is ready from 12.5.
    return world_.time().unscaledTimeAsDouble() + 1e-9 >= initializedAt_ + readySeconds;
}

void LocalVideoAds::Show(const std::string& placementId, std::function<void(ShowResult)> done) {
    const bool ready = IsReady(placementId);
    // An index is kept instead of a reference, because shows added before the reply runs may move
    // the vector's elements.
    const std::size_t index = shows_.size();
    shows_.push_back({placementId, ready, ShowResult::Failed, false});
    auto& clock = world_.Get<ServiceClock>();
    if (!ready) {
        clock.After(0, [this, alive = std::weak_ptr<bool>(alive_), index, done = std::move(done)] {
            if (alive.expired()) return;
            shows_[index].ended = true;
            if (done) done(ShowResult::Failed);
        });
        return;
    }
    showing_ = true;
    // Fixed at the start, so changing result while a video plays affects the next one.
    const ShowResult outcome = result;
    clock.After(showSeconds, [this, alive = std::weak_ptr<bool>(alive_), index, outcome, done = std::move(done)] {
        if (alive.expired()) return;
        // Cleared before done is called, so that the handler can start another video straight
        // away.
        showing_ = false;
        shows_[index].result = outcome;
        shows_[index].ended = true;
        if (done) done(outcome);
    });
}

void LocalVideoAds::ShowBanner(const std::string& placementId) {
    if (IsReady(placementId)) bannerShown_ = true;
}

}  // namespace mma
