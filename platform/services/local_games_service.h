// The offline games service: sign-in succeeds after "games.signInSeconds" real seconds (default
// 0.5) unless "games.signIn" is "failed", with the local user "games.userName" (default "Player")
// and a picture (the texture at the resource path "games.picture", else a plain 128 x 128 one).
// Reports and screens are recorded.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/resources.h"
#include "platform/services/games_service.h"

namespace mma {

class World;

struct LocalScore {
    std::string leaderboardId;
    std::int64_t score = 0;
};

class LocalGamesService : public GamesService {
public:
    explicit LocalGamesService(World& world);

    void Authenticate(std::function<void(bool)> done) override;
    bool authenticated() const override { return authenticated_; }
    void SignOut() override { authenticated_ = false; }
    std::string userName() const override { return authenticated_ ? name : std::string(); }
    std::string userId() const override { return authenticated_ ? id : std::string(); }
    Texture* userImage() const override;
    void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> done) override;
    void ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) override;
    void ShowAchievementsUI() override { ++achievementScreens_; }
    void ShowLeaderboardUI() override { ++leaderboardScreens_; }

    // The highest progress reported per achievement, and the scores in the order accepted.
    const std::map<std::string, double>& achievements() const { return achievements_; }
    const std::vector<LocalScore>& scores() const { return scores_; }
    int achievementScreens() const { return achievementScreens_; }
    int leaderboardScreens() const { return leaderboardScreens_; }
    int signInAttempts() const { return signInAttempts_; }

    std::string name;
    std::string id;
    bool signInFails = false;
    double signInSeconds = 0.5;

private:
    World& world_;
    bool authenticated_ = false;
    int signInAttempts_ = 0;
    Texture* picture_ = nullptr;
    std::unique_ptr<Texture> ownPicture_;
    std::map<std::string, double> achievements_;
    std::vector<LocalScore> scores_;
    int achievementScreens_ = 0;
    int leaderboardScreens_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // replies of a replaced service are dropped
};

}  // namespace mma
