/*
 * Plays out banners and interstitials without a network. Creating an ad makes a record that the
 * network's list and the ad object share, so an ad's history can still be read after the ad is
 * gone. Loading, opening and closing are replies queued on the ServiceClock, and each checks that
 * the ad still exists and is not destroyed before it touches the ad or its handlers. Settings are
 * copied into an ad at creation, so later changes to the network's fields reach new ads only.
 */
#include "platform/services/local_ad_network.h"

#include "platform/core/world.h"
#include "platform/services/service_clock.h"
#include "platform/text/parse.h"

namespace mma {

namespace {

// The part both kinds share: loading and the events, which stop with Destroy or the object's end.
class LocalAd {
public:
    LocalAd(World& world, LocalAdNetwork& network, std::shared_ptr<LocalAdRecord> record)
        : world_(world), loadFails_(network.loadFails), loadSeconds_(network.loadSeconds),
          showSeconds_(network.showSeconds), record_(std::move(record)), alive_(std::make_shared<bool>(true)) {}
    // LocalAd is the second base, so this runs before the base that holds the events is torn down;
    // a reply still queued then finds the flag false or gone.
    ~LocalAd() { *alive_ = false; }

protected:
    void Load(AdEvents& events, const AdRequest& request) {
        if (record_->destroyed) return;
        record_->lastRequest = request;
        record_->loads++;
        record_->loaded = false;
        // The reply carries its load number: if a second load starts before the first answers,
        // loads is 2, the first reply still holds 1 and it ends without an event.
        const int load = record_->loads;
        Later(loadSeconds_, [this, &events, load] {
            if (load != record_->loads) return;  // a newer load replaced this one
            if (loadFails_) {
                if (auto failed = events.onAdFailedToLoad) failed("No fill");
                return;
            }
            // Set before the event, so that an onAdLoaded handler can show an interstitial at
            // once.
            record_->loaded = true;
            Fire(events.onAdLoaded);
        });
    }
    void Later(double seconds, std::function<void()> fn) {
        std::weak_ptr<bool> alive = alive_;
        auto record = record_;
        world_.Get<ServiceClock>().After(seconds, [alive, record, fn = std::move(fn)] {
            auto a = alive.lock();
            if (a && *a && !record->destroyed) fn();
        });
    }
    // A copy is called: a handler may destroy the ad, and with it the event, while it runs.
    static void Fire(std::function<void()> event) {
        if (event) event();
    }

    World& world_;
    bool loadFails_;
    double loadSeconds_, showSeconds_;
    std::shared_ptr<LocalAdRecord> record_;
    std::shared_ptr<bool> alive_;
};

class LocalBanner : public BannerView, LocalAd {
public:
    using LocalAd::LocalAd;
    ~LocalBanner() override { record_->destroyed = true; }
    void LoadAd(const AdRequest& request) override { Load(events, request); }
    void Show() override {
        if (record_->destroyed) return;
        record_->showRequested = true;
        record_->shows++;
    }
    void Hide() override {
        if (record_->destroyed) return;
        // The loaded flag is left alone, so a later Show makes the banner visible again without a
        // new load.
        record_->showRequested = false;
        record_->hides++;
    }
    void Destroy() override { record_->destroyed = true; }
};

class LocalInterstitial : public InterstitialAd, LocalAd {
public:
    using LocalAd::LocalAd;
    ~LocalInterstitial() override { record_->destroyed = true; }
    void LoadAd(const AdRequest& request) override { Load(events, request); }
    bool IsLoaded() const override { return record_->loaded && !record_->destroyed; }
    void Show() override {
        if (!IsLoaded()) {
            world_.Debug().Log("Ads: the interstitial is not ready");
            return;
        }
        // An interstitial shows once; the next needs a new load.
        record_->loaded = false;
        record_->shows++;
        // Queued before the closing reply: with showSeconds at 0 both fall due at the same time,
        // and the clock's tie rule then keeps opening ahead of closed.
        Later(0, [this] { Fire(events.onAdOpening); });
        Later(showSeconds_, [this] { Fire(events.onAdClosed); });
    }
    void Destroy() override { record_->destroyed = true; }
};

}  // namespace

LocalAdNetwork::LocalAdNetwork(World& world) : world_(world) {
    const Settings& s = world.settings();
    loadFails = s.Value("ads.loadResult", "loaded") == "failed";
    loadSeconds = std::max(0.0f, ParseFloat(s.Value("ads.loadSeconds", "0.5"), 0.5f));
    showSeconds = std::max(0.0f, ParseFloat(s.Value("ads.showSeconds", "1"), 1.0f));
}

std::unique_ptr<BannerView> LocalAdNetwork::CreateBanner(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) {
    auto record = std::make_shared<LocalAdRecord>();
    record->adUnitId = adUnitId;
    record->size = size;
    record->position = position;
    ads_.push_back(record);
    // The ad copies its settings from the network and keeps no reference to it, so it goes on
    // working when the network is replaced.
    return std::make_unique<LocalBanner>(world_, *this, record);
}

std::unique_ptr<InterstitialAd> LocalAdNetwork::CreateInterstitial(const std::string& adUnitId) {
    auto record = std::make_shared<LocalAdRecord>();
    record->interstitial = true;
    record->adUnitId = adUnitId;
    ads_.push_back(record);
    return std::make_unique<LocalInterstitial>(world_, *this, record);
}

}  // namespace mma
