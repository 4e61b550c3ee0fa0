/*
 * Requests, shows and releases one banner and one interstitial through the ad network. Awake reads
 * the no-ads setting and asks for the banner; each load of the fight scene replaces the
 * interstitial, which ShowCommercial later shows. The event handlers only write to the log, so no
 * ad state depends on them.
 */
#include "online/my_banner_ads.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/reflect/reflect.h"
#include "platform/services/services.h"
#include "platform/store/prefs_store.h"

namespace mma {

AdRequest MyBannerAds::MakeRequest() {
    AdRequest request;
    request.AddKeyword("game")
        .SetGender(AdGender::Male)
        .SetBirthday(1985, 1, 1)
        .TagForChildDirectedTreatment(false)
        .AddExtra("color_bg", "9B30FF");
    return request;
}

void MyBannerAds::Awake() {
    Debug().Log("MyBannerAds started");
    // Without this the object would go with its scene, and OnSceneLoaded could not react to later
    // fights.
    world().DontDestroyOnLoad(gameObject());
    NoCommercial = world().Get<PrefsStore>().GetInt("NoCommercial");
    if (!once) {
        Debug().Log("InitBanner");
        RequestBanner();
    }
    once = true;
    allreadyWorking = true;
}

void MyBannerAds::RequestBanner() {
    // Destroy has to be called before the assignment below, which deletes the old view and leaves
    // nothing to call it on.
    if (bannerView) bannerView->Destroy();
    // The ad unit id is a setting; the network's events can arrive after this object is gone.
    bannerView = GetAdNetwork(world()).CreateBanner(world().settings().Value("ads.bannerUnitId"),
                                                    AdSize::SmartBanner, AdPosition::Bottom);
    // Each handler copies the lambda and with it this Ref, which yields null once the component is
    // gone, so a late event logs nothing.
    Ref<MyBannerAds> self(this);
    auto log = [self](std::string line) {
        if (MyBannerAds* ads = self.get()) ads->Debug().Log(line);
    };
    bannerView->events.onAdLoaded = [log] { log("HandleAdLoaded event received"); };
    bannerView->events.onAdFailedToLoad = [log](const std::string& message) {
        log("HandleFailedToReceiveAd event received with message: " + message);
    };
    bannerView->events.onAdOpening = [log] { log("HandleAdOpened event received"); };
    bannerView->events.onAdClosed = [log] { log("HandleAdClosed event received"); };
    bannerView->events.onAdLeavingApplication = [log] { log("HandleAdLeftApplication event received"); };
    // The load starts after the handlers are set, so that no event arrives unheard.
    bannerView->LoadAd(MakeRequest());
}

// Each fight gets a fresh interstitial, shown at its end.
void MyBannerAds::OnSceneLoaded(const std::string& sceneName) {
    // Other scenes return here and leave the held interstitial alone.
    if (sceneName != "Zorvat_GameScene") return;
    Debug().Log("INIT");
    RequestInterstitial();
}

void MyBannerAds::RequestInterstitial() {
    // The previous interstitial is replaced even if it was never shown.
    if (interstitial) interstitial->Destroy();
    interstitial = GetAdNetwork(world()).CreateInterstitial(world().settings().Value("ads.interstitialUnitId"));
    Ref<MyBannerAds> self(this);
    auto log = [self](std::string line) {
        if (MyBannerAds* ads = self.get()) ads->Debug().Log(line);
    };
    interstitial->events.onAdLoaded = [log] { log("HandleInterstitialLoaded event received"); };
    interstitial->events.onAdFailedToLoad = [log](const std::string& message) {
        log("HandleInterstitialFailedToLoad event received with message: " + message);
    };
    interstitial->events.onAdOpening = [log] { log("HandleInterstitialOpened event received"); };
    interstitial->events.onAdClosed = [log] { log("HandleInterstitialClosed event received"); };
    interstitial->events.onAdLeavingApplication = [log] { log("HandleInterstitialLeftApplication event received"); };
    interstitial->LoadAd(MakeRequest());
}

void MyBannerAds::ShowCommercial() {
    Debug().Log("SHOW");
    // Before the first fight scene has loaded there is no interstitial, and only the log line is
    // written.
    if (interstitial) interstitial->Show();
}

void MyBannerAds::ShowBanner() {
    // Only the exact value 1 turns the banner off; 0 and other numbers count as ads allowed.
    if (NoCommercial != 1) {
        if (bannerView) bannerView->Show();
        return;
    }
    // After this the banner does not come back, because only Awake requests one; further calls
    // just log.
    if (bannerView) {
        bannerView->Destroy();
        bannerView.reset();
    }
    Debug().Log("HIDE_BANNER();");
}

void MyBannerAds::HideBanner() {
    if (NoCommercial != 1 && bannerView) bannerView->Hide();
}

// Either pointer may be null here: ShowBanner can have dropped the banner already, and there may
// have been no fight.
void MyBannerAds::OnDestroy() {
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
    if (interstitial) interstitial->Destroy();
    interstitial.reset();
}

MMA_COMPONENT(MyBannerAds, "MyBannerAds")
    .Method("ShowBanner", &MyBannerAds::ShowBanner)
    .Method("HideBanner", &MyBannerAds::HideBanner)
    .Method("ShowCommercial", &MyBannerAds::ShowCommercial);

}  // namespace mma
