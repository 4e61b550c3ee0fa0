/*
 * Keeps one sign-in flag that gates the user's name, id and picture and the acceptance of reports.
 * Sign-in is decided when its delayed reply runs, while a report is judged and recorded during the
 * call and just its answer waits for the ServiceClock.
 */
#include "platform/services/local_games_service.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/services/service_clock.h"
#include "platform/text/parse.h"

namespace mma {

LocalGamesService::LocalGamesService(World& world) : world_(world) {
    const Settings& s = world.settings();
    name = s.Value("games.userName", "Player");
    id = s.Value("games.userId", "local");
    signInFails = s.Value("games.signIn", "success") == "failed";
    signInSeconds = std::max(0.0f, ParseFloat(s.Value("games.signInSeconds", "0.5"), 0.5f));
}

Texture* LocalGamesService::userImage() const {
    if (!authenticated_) return nullptr;
    return picture_ ? picture_ : ownPicture_.get();
}

void LocalGamesService::Authenticate(std::function<void(bool)> done) {
    ++signInAttempts_;
    world_.Get<ServiceClock>().After(signInSeconds, [this, alive = std::weak_ptr<bool>(alive_), done = std::move(done)] {
        // The service was destroyed while the reply waited; its members are gone, so done is not
        // called.
        if (alive.expired()) return;
        // A user who is already signed in stays so, and done gets true even if signInFails has
        // been set since.
        if (!signInFails && !authenticated_) {
            authenticated_ = true;
            std::string path = world_.settings().Value("games.picture");
            auto& resources = world_.Get<Resources>();
            picture_ = !path.empty() && resources.Exists(path) ? resources.Load<Texture>(path) : nullptr;
            // The plain picture is made once and reused when the user signs in again after
            // SignOut.
            if (!picture_ && !ownPicture_) {
                ownPicture_ = std::make_unique<Texture>();
                ownPicture_->name = "LocalUserPicture";
                ownPicture_->kind = "texture";
                ownPicture_->width = ownPicture_->height = 128;
            }
        }
        if (done) done(authenticated_);
    });
}

void LocalGamesService::ReportProgress(const std::string& achievementId, double percent,
                                       std::function<void(bool)> done) {
    // Infinity has to be refused here, because the clamp below would turn it into a full 100.
    const bool accepted = authenticated_ && !achievementId.empty() && std::isfinite(percent);
    if (accepted) {
        double& kept = achievements_[achievementId];
        // Progress never falls: after 40, a report of 25 leaves 40, and one of 130 is cut to 100.
        kept = std::max(kept, std::min(100.0, std::max(0.0, percent)));
    }
    // This reply uses nothing of the service, so unlike the sign-in reply it needs no alive check.
    world_.Get<ServiceClock>().After(0, [accepted, done = std::move(done)] {
        if (done) done(accepted);
    });
}

void LocalGamesService::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                    std::function<void(bool)> done) {
    const bool accepted = authenticated_ && !leaderboardId.empty();
    if (accepted) scores_.push_back({leaderboardId, score});
    world_.Get<ServiceClock>().After(0, [accepted, done = std::move(done)] {
        if (done) done(accepted);
    });
}

}  // namespace mma
