// The seam to the platform's games service: sign-in of the local user, the user's name and
// picture, achievement progress, leaderboard scores and the service's own screens. Callbacks
// arrive in a later frame's sequence step, never inside the call.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace mma {

class Texture;

class GamesService {
public:
    virtual ~GamesService() = default;
    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    virtual bool authenticated() const = 0;
    virtual void SignOut() = 0;
    // Empty and null until signed in.
    virtual std::string userName() const = 0;
    virtual std::string userId() const = 0;
    virtual Texture* userImage() const = 0;
    // Fails (false) while not signed in.
    virtual void ReportProgress(const std::string& achievementId, double percent,
                                std::function<void(bool success)> done) = 0;
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId,
                             std::function<void(bool success)> done) = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;
};

}  // namespace mma
