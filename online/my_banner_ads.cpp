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
    if (bannerView) bannerView->Destroy();
    // The ad unit id is a setting; the network's events can arrive after this object is gone.
    bannerView = GetAdNetwork(world()).CreateBanner(world().settings().Value("ads.bannerUnitId"),
                                                    AdSize::SmartBanner, AdPosition::Bottom);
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
    bannerView->LoadAd(MakeRequest());
}

void MyBannerAds::ShowBanner() {
    if (NoCommercial != 1) {
        if (bannerView) bannerView->Show();
        return;
    }
    if (bannerView) {
        bannerView->Destroy();
        bannerView.reset();
    }
    Debug().Log("HIDE_BANNER();");
}

void MyBannerAds::HideBanner() {
    if (NoCommercial != 1 && bannerView) bannerView->Hide();
}

void MyBannerAds::OnDestroy() {
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
}

MMA_COMPONENT(MyBannerAds, "MyBannerAds")
    .Method("ShowBanner", &MyBannerAds::ShowBanner)
    .Method("HideBanner", &MyBannerAds::HideBanner);

}  // namespace mma
