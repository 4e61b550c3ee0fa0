// The ads object "MyAds": one banner request when it is made, shown between rounds and hidden when
// fighting resumes, and destroyed instead of shown when the no-ads setting is on.
#include "fight/rounds/round_timer.h"
#include "fight/rounds/start_script.h"
#include "online/my_banner_ads.h"
#include "platform/core/world.h"
#include "platform/services/local_ad_network.h"
#include "platform/services/services.h"
#include "platform/store/prefs_store.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

class BannerAdsTest : public test::WorldTest {
protected:
    // Casting to a reference throws std::bad_cast if the world uses another kind of ad network, so
    // a test fails here instead of reading records that do not exist.
    LocalAdNetwork& network() { return dynamic_cast<LocalAdNetwork&>(GetAdNetwork(world())); }
    // Adding the component is enough to send the banner request: the tests find the record at
    // once, without stepping the world. A setting that should affect the object must therefore be
    // stored before this call.
    MyBannerAds* MakeAds() {
        GameObject* go = world().CreateGameObject("MyAds");
        return go->AddComponent<MyBannerAds>();
    }
};

TEST_F(BannerAdsTest, TheBannerIsRequestedOnceAtTheBottomWithTheGamesTargeting) {
    MyBannerAds* ads = MakeAds();
    EXPECT_TRUE(ads->once);
    EXPECT_TRUE(ads->allreadyWorking);
    ASSERT_EQ(network().ads().size(), 1u);
    const LocalAdRecord& banner = *network().ads()[0];
    EXPECT_FALSE(banner.interstitial);
    EXPECT_EQ(banner.size, AdSize::SmartBanner);
    EXPECT_EQ(banner.position, AdPosition::Bottom);
    EXPECT_EQ(banner.loads, 1);
    EXPECT_EQ(banner.lastRequest.keywords, std::vector<std::string>{"game"});
    EXPECT_EQ(banner.lastRequest.gender, AdGender::Male);
    EXPECT_EQ(banner.lastRequest.birthday, (AdDate{1985, 1, 1}));
    EXPECT_EQ(banner.lastRequest.childDirected, false);
    EXPECT_EQ(banner.lastRequest.extras.at("color_bg"), "9B30FF");
    EXPECT_TRUE(world().Debug().Contains("InitBanner"));
    // The loaded event arrives in world time, so its log line is looked for after the world has
    // run, unlike the InitBanner line above.
    world().RunFor(1);
    EXPECT_TRUE(world().Debug().Contains("HandleAdLoaded event received"));

    // The object outlives the scene that made it.
    LoadSceneNow("EmptyScene");
    EXPECT_NE(world().Find("MyAds"), nullptr);
    EXPECT_EQ(network().ads().size(), 1u);
}

TEST_F(BannerAdsTest, ShowingAndHidingFollowTheRounds) {
    MyBannerAds* ads = MakeAds();
    // Gives the banner time to load before it is shown.
    world().RunFor(1);
    const LocalAdRecord& banner = *network().ads()[0];
    ads->ShowBanner();
    EXPECT_TRUE(banner.visible());
    ads->HideBanner();
    EXPECT_FALSE(banner.visible());
    // Counts the hide calls that reached the network, so a later test can tell a skipped hide from
    // a banner that was simply not visible.
    EXPECT_EQ(banner.hides, 1);
    ads->ShowBanner();
    EXPECT_TRUE(banner.visible());
}

TEST_F(BannerAdsTest, WithTheNoAdsSettingShowingDestroysTheBannerAndHidingDoesNothing) {
    world().Get<PrefsStore>().SetInt("NoCommercial", 1);
    MyBannerAds* ads = MakeAds();
    ASSERT_EQ(network().ads().size(), 1u);  // still requested once
    world().RunFor(1);
    const LocalAdRecord& banner = *network().ads()[0];
    // The banner still exists here, so a count of zero shows that the setting stops the hide, not
    // that there was nothing to hide. The order matters, because ShowBanner below destroys the
    // banner.
    ads->HideBanner();
    EXPECT_EQ(banner.hides, 0);
    ads->ShowBanner();
    EXPECT_TRUE(banner.destroyed);
    EXPECT_FALSE(banner.visible());
    EXPECT_TRUE(world().Debug().Contains("HIDE_BANNER();"));
    ads->ShowBanner();  // nothing left to destroy
    ads->HideBanner();
    EXPECT_EQ(network().ads().size(), 1u);
}

TEST_F(BannerAdsTest, TheSettingIsReadOnceWhenTheObjectIsMade) {
    MyBannerAds* ads = MakeAds();
    // The same setting as in the test above, but stored after MakeAds. The object goes on with the
    // value it read when it was made, so the banner is shown and not destroyed.
    world().Get<PrefsStore>().SetInt("NoCommercial", 1);
    world().RunFor(1);
    ads->ShowBanner();
    EXPECT_TRUE(network().ads()[0]->visible());
}

TEST_F(BannerAdsTest, TheMainMenuMakesTheAdsObjectOnceHoweverOftenItIsVisited) {
    // Three rounds of menu and fight should leave one ads object, one banner and three
    // interstitials, since the object survives the scene changes.
    for (int visit = 0; visit < 3; ++visit) {
        LoadSceneNow("MainMenu");
        LoadSceneNow("Zorvat_GameScene");
    }
    EXPECT_EQ(world().FindObjectsOfType<MyBannerAds>().size(), 1u);
    // One banner; each fight asks for its own interstitial.
    int banners = 0, interstitials = 0;
    // The conditional yields one of the two counters itself, not a copy, so the increment lands in
    // the right one.
    for (const auto& ad : network().ads()) ++(ad->interstitial ? interstitials : banners);
    EXPECT_EQ(banners, 1);
    EXPECT_EQ(interstitials, 3);
    EXPECT_NE(world().Find("MyAds"), nullptr);
}

TEST_F(BannerAdsTest, TheFightShowsTheBannerBetweenRoundsAndHidesItWhenFightingResumes) {
    LoadSceneNow("MainMenu");
    LoadSceneNow("Zorvat_GameScene");
    // The menu creates the banner before the fight asks for its interstitial, so the banner is
    // record 0.
    const LocalAdRecord& banner = *network().ads()[0];
    auto* clock = world().Find("GameLogic")->GetComponent<RoundTimer>();
    auto between = [&] { return world().Get<FightRoundState>().BetweenTheRoundBool; };
    // One count is shared by the three waits below, so 2000, 10000 and 20000 are limits on the
    // running total, not on each wait. At 60 steps a second, 2000 frames are about 33 seconds. A
    // wait can also end at its limit, which is why an assertion follows it.
    int frames = 0;
    while (!clock->enabled && ++frames < 2000) world().Step(1.0f / 60);
    ASSERT_TRUE(clock->enabled);
    clock->SpeedTime = 300;
    while (!between() && ++frames < 10000) world().Step(1.0f / 60);
    ASSERT_TRUE(between());
    // The clock has to be disabled by now, or the next wait would end at once with the banner
    // still up.
    world().RunFor(1);
    EXPECT_TRUE(banner.visible());
    while (!clock->enabled && ++frames < 20000) world().Step(1.0f / 60);
    ASSERT_TRUE(clock->enabled);
    EXPECT_FALSE(banner.visible());
    EXPECT_EQ(banner.hides, 1);
}

TEST_F(BannerAdsTest, EachFightGetsAnInterstitialShownAtItsEndWhateverTheNoAdsSetting) {
    world().Get<PrefsStore>().SetInt("NoCommercial", 1);
    MyBannerAds* ads = MakeAds();
    ads->ShowCommercial();  // nothing requested yet: only the line
    EXPECT_TRUE(world().Debug().Contains("SHOW"));
    LoadSceneNow("Zorvat_GameScene");
    EXPECT_TRUE(world().Debug().Contains("INIT"));
    // Record 0 is the banner from MakeAds and record 1 the interstitial the fight scene asked for,
    // although NoCommercial is set.
    ASSERT_EQ(network().ads().size(), 2u);
    const LocalAdRecord& first = *network().ads()[1];
    EXPECT_TRUE(first.interstitial);
    EXPECT_EQ(first.lastRequest.extras.at("color_bg"), "9B30FF");
    world().RunFor(1);
    EXPECT_TRUE(world().Debug().Contains("HandleInterstitialLoaded event received"));
    ads->ShowCommercial();
    EXPECT_EQ(first.shows, 1);

    // The next fight destroys the old one before it asks for another.
    LoadSceneNow("Zorvat_GameScene");
    // A destroyed ad keeps its record, so the list size counts the requests made so far and the
    // earlier positions, as well as the reference to the first interstitial, stay usable.
    ASSERT_EQ(network().ads().size(), 3u);
    EXPECT_TRUE(first.destroyed);
    EXPECT_TRUE(network().ads()[2]->interstitial);
    // A scene without a fight asks for no further ad.
    LoadSceneNow("EmptyScene");
    EXPECT_EQ(network().ads().size(), 3u);
}

}  // namespace
}  // namespace mma
