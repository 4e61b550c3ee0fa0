/*
 * Drives the local ad services through simulated time and checks when ads become ready, which
 * callbacks fire and what gets recorded. A test that needs settings opens the world with them
 * first, then fetches a service, starts a load or a show and steps the world. Most waits stop just
 * short of a configured delay and then just past it, which pins down the moment of the change. The
 * local implementations also keep records of ads and shows that the tests read back.
 */
#include "platform/services/local_ad_network.h"
#include "platform/services/local_video_ads.h"
#include "platform/services/services.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

class AdsTest : public test::WorldTest {
protected:
    // The values must be in place before Reopen, and tests call this before they fetch a service,
    // so that the services start with them.
    void Open(std::map<std::string, std::string> values) {
        nextSettings().values = std::move(values);
        Reopen();
    }
    // The cast to a reference throws std::bad_cast if the world supplies another ad network, so a
    // wrong setup fails at once.
    LocalAdNetwork& local() { return dynamic_cast<LocalAdNetwork&>(GetAdNetwork(world())); }
    VideoAdService& videos() { return GetVideoAds(world()); }
    void Seconds(float s) { world().RunFor(s); }
};

struct OutcomeCase {
    const char* setting;  // nullptr: not set
    ShowResult expected;
};

class RewardedOutcomeTest : public AdsTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(RewardedOutcomeTest, TheOutcomeComesFromTheSettingsAfterTheShowTime) {
    std::map<std::string, std::string> values = {{"ads.showSeconds", "2"}, {"ads.videoReadySeconds", "0"}};
    // Without the key the service falls back to its default outcome, which the first case expects
    // to be Finished.
    if (GetParam().setting) values["ads.videoResult"] = GetParam().setting;
    Open(values);
    videos().Initialize("game", true);
    world().Step(1.0f / 60);
    ASSERT_TRUE(videos().IsReady("rewardedVideo"));
    // Callbacks capture this by reference, so it has to outlive every step that may deliver a
    // result.
    std::vector<ShowResult> results;
    videos().Show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
    EXPECT_TRUE(results.empty()) << "never inside Show";
    EXPECT_FALSE(videos().IsReady("rewardedVideo")) << "not while one plays";
    world().time().timeScale = 0;  // the game pauses behind an ad; the ad does not
    // 1.9 of the 2 seconds have passed; the next 0.2 takes it to 2.1 and past the end, though the
    // time scale is 0.
    Seconds(1.9f);
    EXPECT_TRUE(results.empty());
    Seconds(0.2f);
    EXPECT_EQ(results, (std::vector<ShowResult>{GetParam().expected}));
    EXPECT_TRUE(videos().IsReady("rewardedVideo"));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RewardedOutcomeTest,
                         ::testing::Values(OutcomeCase{nullptr, ShowResult::Finished},
                                           OutcomeCase{"finished", ShowResult::Finished},
                                           OutcomeCase{"skipped", ShowResult::Skipped},
                                           OutcomeCase{"failed", ShowResult::Failed}));

TEST_F(AdsTest, AVideoBeforeThePlacementIsReadyFails) {
    Open({{"ads.videoReadySeconds", "1"}});
    std::vector<ShowResult> results;
    // This first Show comes before Initialize and the second before the delay is over; both must
    // end in Failed instead of going unanswered.
    videos().Show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });  // not initialised
    videos().Initialize("game", true);
    Seconds(0.5f);
    EXPECT_FALSE(videos().IsReady("rewardedVideo"));
    videos().Show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
    world().Step(1.0f / 60);
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Failed}));
    // With the half second and the single step before it, this makes about 1.12 seconds, past the
    // 1 second delay.
    Seconds(0.6f);
    EXPECT_TRUE(videos().IsReady("rewardedVideo"));
    auto& local = dynamic_cast<LocalVideoAds&>(videos());
    EXPECT_TRUE(local.testMode());
    // Refused shows are recorded too, in the order they were asked for.
    ASSERT_EQ(local.shows().size(), 2u);
    EXPECT_FALSE(local.shows()[1].wasReady);
}

TEST_F(AdsTest, AnUnsupportedDeviceNeverGetsReady) {
    Open({{"ads.videoSupported", "0"}});
    EXPECT_FALSE(videos().isSupported());
    videos().Initialize("game", true);
    // Ample time for a supported device, so a late start cannot be mistaken for the refusal.
    Seconds(2);
    EXPECT_FALSE(videos().isInitialized());
    EXPECT_FALSE(videos().IsReady("rewardedVideo"));
}

TEST_F(AdsTest, AnInterstitialIsNotReadyUntilItsRequestHasLoaded) {
    Open({{"ads.loadSeconds", "1"}, {"ads.showSeconds", "3"}});
    auto ad = GetAdNetwork(world()).CreateInterstitial("unit");
    std::vector<std::string> events;
    ad->events.onAdLoaded = [&] { events.push_back("loaded"); };
    ad->events.onAdOpening = [&] { events.push_back("opening"); };
    ad->events.onAdClosed = [&] { events.push_back("closed"); };
    EXPECT_FALSE(ad->IsLoaded());
    // Showing too early only logs a message: the event list checked later has no opening from it.
    ad->Show();
    EXPECT_TRUE(world().Debug().Contains("not ready"));
    ad->LoadAd(AdRequest().AddKeyword("game").SetGender(AdGender::Male).SetBirthday(1985, 1, 1));
    Seconds(0.9f);
    EXPECT_FALSE(ad->IsLoaded());
    Seconds(0.2f);
    EXPECT_TRUE(ad->IsLoaded());
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded()) << "an interstitial shows once";
    // The show lasts 3 seconds: at 2.9 only the opening has been reported, at 3.1 the closing as
    // well.
    Seconds(2.9f);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening"}));
    Seconds(0.2f);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));
    const LocalAdRecord& r = *local().ads().back();
    // The early Show is not counted, only the one that ran.
    EXPECT_EQ(r.shows, 1);
    EXPECT_EQ(r.lastRequest.keywords, (std::vector<std::string>{"game"}));
    EXPECT_EQ(r.lastRequest.birthday, (AdDate{1985, 1, 1}));
}

TEST_F(AdsTest, AFailedLoadReportsItsMessageAndNeverBecomesReady) {
    Open({{"ads.loadResult", "failed"}});
    auto ad = GetAdNetwork(world()).CreateInterstitial("unit");
    std::string message;
    ad->events.onAdFailedToLoad = [&](const std::string& m) { message = m; };
    ad->LoadAd({});
    Seconds(1);
    EXPECT_EQ(message, "No fill");
    EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(AdsTest, ABannerShowsOnceLoadedAndADestroyedOneReportsNothingMore) {
    auto banner = GetAdNetwork(world()).CreateBanner("unit", AdSize::SmartBanner, AdPosition::Bottom);
    int loaded = 0;
    banner->events.onAdLoaded = [&] { ++loaded; };
    banner->LoadAd({});
    // Show before the load is done is remembered, and the banner appears by itself once the ad
    // arrives.
    banner->Show();
    // The record belongs to the network and not to the banner, so it can still be read after
    // Destroy.
    const LocalAdRecord& r = *local().ads().back();
    EXPECT_FALSE(r.visible()) << "not before it has loaded";
    Seconds(0.6f);
    EXPECT_TRUE(r.visible());
    banner->Hide();
    EXPECT_FALSE(r.visible());
    banner->Show();
    EXPECT_TRUE(r.visible());

    // A second load is still pending when the banner is destroyed, and its reply must not raise
    // the count above 1.
    banner->LoadAd({});
    banner->Destroy();
    Seconds(1);
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(r.visible());

    auto dropped = GetAdNetwork(world()).CreateBanner("unit", AdSize::Banner, AdPosition::Top);
    dropped->events.onAdLoaded = [&] { ++loaded; };
    dropped->LoadAd({});
    // Dropping the handle counts as destroying the ad: the pending reply is not delivered and the
    // record is marked destroyed.
    dropped.reset();  // the screen went away before the reply
    Seconds(1);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(local().ads().back()->destroyed);
}

}  // namespace
}  // namespace mma
