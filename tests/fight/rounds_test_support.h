// The fight scene driven through its introduction and rounds: handles on the logic object's
// components, a recording ads object, and a probe that stands where the decision will answer.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "fight/animation/fighter_animation.h"
#include "fight/rounds/round_timer.h"
#include "fight/rounds/start_script.h"
#include "foundation/banner_ads.h"
#include "platform/core/world.h"
#include "tests/fight/fight_test_support.h"

namespace mma::test {

// Stands in for the ads object "MyAds" and counts what the fight asks of it.
class RecordingBannerAds : public BannerAds {
public:
    int shows = 0, hides = 0, commercials = 0;
    void ShowBanner() override { ++shows; }
    void HideBanner() override { ++hides; }
    void ShowCommercial() override { ++commercials; }
};

// Answers the decision's entry point on the logic object.
class DecisionProbe : public Component {
public:
    int calls = 0;
    double firstAt = -1;
    void WinPoints() {
        if (calls++ == 0) firstAt = world().time().timeAsDouble();
    }
};

class RoundsTest : public FightSceneTest {
protected:
    void LoadFight() {
        FightSceneTest::LoadFight();
        // The fighters keep to their marks, out of reach: the rounds are scored by landed strikes,
        // and an opponent that stepped in would land some.
        for (GameObject* fighter : {player1, player2}) Anim(fighter)->applyRootMotion = false;
        logic = world().Find("GameLogic");
        ASSERT_NE(logic, nullptr);
        start = logic->GetComponent<StartScript>();
        clock = logic->GetComponent<RoundTimer>();
        ASSERT_NE(start, nullptr);
        ASSERT_NE(clock, nullptr);
    }
    double Now() { return world().time().timeAsDouble(); }
    bool Between() { return world().Get<FightRoundState>().BetweenTheRoundBool; }

    // Steps frames of `dt` until `done` holds (at most `limit` seconds); the time it first held.
    std::optional<double> RunUntil(const std::function<bool()>& done, double limit, float dt = 1.0f / 60) {
        const double end = Now() + limit;
        while (Now() < end) {
            world().Step(dt);
            if (done()) return Now();
        }
        return std::nullopt;
    }
    // The first frame: the start sequence starts here, and its waits count from this frame's time.
    double FirstFrame(float dt = 1.0f / 60) {
        world().Step(dt);
        return Now();
    }

    GameObject* logic = nullptr;
    StartScript* start = nullptr;
    RoundTimer* clock = nullptr;
};

}  // namespace mma::test
