/*
 * Prepares, reveals and pays out a box of three amounts. Awake fixes the amounts, from random
 * draws or from the career tables, and writes them into the texts. Update then counts timed steps
 * and uncovers the items one after another, and CollectItems adds the same amounts to the stored
 * currencies and closes the box. UnboxingRewardSystemBool selects the kind of box, and with it the
 * screen that is told of the payment.
 */
#include "foundation/unboxing.h"

#include <algorithm>

#include "foundation/currency_counter.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/media/audio_source.h"
#include "platform/media/camera.h"
#include "platform/reflect/reflect.h"
#include "platform/store/prefs_store.h"
#include "platform/store/store_group.h"
#include "platform/text/format.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace mma {

MMA_COMPONENT(Unboxing, "Unboxing")
    .Method("BlizzardFunc", &Unboxing::BlizzardFunc)
    .Method("CollectItems", &Unboxing::CollectItems)
    .Method("PlayLightingBoltSound", &Unboxing::PlayLightingBoltSound);

namespace {
void ShowObject(const Ref<GameObject>& g) {
    if (g) g->SetActive(true);
}
void SetAmount(const Ref<GameObject>& g, int amount) {
    if (!g) return;
    if (auto* text = g->GetComponent<Text>()) text->text = IntToText(amount);
}
}  // namespace

RewardBoxScreen* Unboxing::Owner() const {
    return UnboxingRewardSystemBool ? RewardSystem_Script.get() : Career_Script.get();
}

void Unboxing::BuildCareerTables(int maxStages) {
    Boost.clear();
    Gold.clear();
    AbillityPoints.clear();
    // The last entry is included: 130 stages give entries 0 to 26, 27 in all. Gold starts at 100
    // and rises by 25 up to 575 at entry 19; entry 20 holds 2000, entries 21 to 25 hold 1000 and
    // entry 26 holds 3000.
    const int last = std::max(0, maxStages / 5);
    for (int i = 0; i <= last; ++i) {
        int gold = 1000;
        if (i == 0) gold = 100;
        else if (i <= 19) gold = Gold.back() + 25;
        else if (i == 20) gold = 2000;
        else if (i == 26) gold = 3000;
        Gold.push_back(gold);
        AbillityPoints.push_back(100);
        Boost.push_back(5);
    }
}

int Unboxing::CareerEntry() const {
    const int c = Career_Script ? Career_Script->CurrentStageCounter : 0;
    // Integer division groups five stages: a counter of 12 gives entry 2, which holds 150 Gold.
    // The tables must be filled before this is called, since an empty Gold list would make the
    // result -1.
    const int entry = std::max(0, c / 5);
    // A stage past the ladder's end pays the last box.
    return std::min(entry, static_cast<int>(Gold.size()) - 1);
}

void Unboxing::TakeCareerAmounts() {
    // BuildCareerTables fills the three lists together, so testing Gold covers them all and one
    // index fits each.
    if (Gold.empty()) BuildCareerTables(Career_Script ? Career_Script->MaxStages : 130);
    const auto i = static_cast<std::size_t>(CareerEntry());
    AbillityesInt = AbillityPoints[i];
    Gold_Int = Gold[i];
    Boost_Int = Boost[i];
}

void Unboxing::Awake() {
    if (UnboxingRewardSystemBool) {
        auto& random = world().random();
        // Multiplying the draw by 5 keeps the amounts multiples of five: a draw of 50 gives 250
        // Gold.
        Gold_Int = random.Range(40, 80) * 5;
        AbillityesInt = random.Range(20, 40) * 5;
        Boost_Int = random.Range(2, 5) * 5;
    } else {
        // A career box borrows the canvas camera and hides the portrait while it is open;
        // CollectItems clears the camera and shows the portrait again.
        if (Canvas_GO && Main_CamGO)
            if (auto* canvas = Canvas_GO->GetComponent<Canvas>()) canvas->worldCamera = Main_CamGO->GetComponent<Camera>();
        if (MY_Career_Fighter_Portrait) MY_Career_Fighter_Portrait->SetActive(false);
        BuildCareerTables(Career_Script ? Career_Script->MaxStages : 130);
        TakeCareerAmounts();
    }
    SetAmount(Text_1, AbillityesInt);
    SetAmount(Text_2, Gold_Int);
    SetAmount(Text_3, Boost_Int);
    PlayLightingBoltSound();
    if (auto* image = GetComponent<Image>()) image->enabled = true;
}

void Unboxing::BlizzardFunc() {
    gameObject()->SetActive(true);
    // Only the reveal is rewound. The amounts stay as they were prepared, and items already
    // uncovered are not hidden again.
    Timer = 0;
    CounterInt = 0;
}

void Unboxing::PlayLightingBoltSound() {
    if (auto* source = GetComponent<AudioSource>()) {
        source->clip = LightningBoltSound;
        source->Play();
    }
}

void Unboxing::Update() {
    // True once the step numbered kLastStep has run and the counter stands at 33.
    if (CounterInt > kLastStep) {
        if (LoopBool) {
            CounterInt = 0;
            Timer = 0;
        } else if (!Do_Not_Disable_It) {
            gameObject()->SetActive(false);
        }
        return;
    }
    Timer += time().deltaTime;
    if (Timer <= kStepInterval) return;
    // The counter is tested before it advances, so step 2 runs on the third tick, step 17 on the
    // eighteenth and step 32 on the thirty-third. With ticks just over 0.05 seconds apart, that is
    // at the earliest about 0.15, 0.9 and 1.65 seconds after the start.
    if (CounterInt == 2) {
        ShowObject(Show_Object1);
        ShowObject(Text_1);
    } else if (CounterInt == 17) {
        ShowObject(Show_Object2);
        ShowObject(Text_2);
    } else if (CounterInt == kLastStep) {
        ShowObject(Show_Object3);
        ShowObject(Text_3);
        // The three animations start in the same step so that they run together, once the last
        // item is visible.
        for (const Ref<GameObject>* item : {&Show_Object1, &Show_Object2, &Show_Object3})
            if (*item)
                if (auto* animator = (*item)->GetComponent<Animator>()) animator->Play("Career_Reward_Animation 1");
    }
    Timer = 0;
    ++CounterInt;
}

void Unboxing::CollectItems() {
    // Every box pays the amounts its texts show, fixed when it was prepared.
    auto& prefs = world().Get<PrefsStore>();
    // The payment and the screen's claim of the box are stored together: a box is claimed only
    // when it paid, and pays only once it is claimed.
    const bool stored = StoreGroup::Run(world(), [&] {
        // Each total is read and written back inside the group, so the three additions are stored
        // together with whatever the owner stores in RewardBoxPaid.
        prefs.SetInt("Gold", prefs.GetInt("Gold") + Gold_Int);
        prefs.SetInt("Boosts", prefs.GetInt("Boosts") + Boost_Int);
        prefs.SetInt("AbillityPoints", prefs.GetInt("AbillityPoints") + AbillityesInt);
        if (RewardBoxScreen* owner = Owner()) owner->RewardBoxPaid(*this);
    });
    if (!stored) Debug().Log("The reward box could not be stored; nothing was paid.");
    if (GlobalGold)
        if (auto* counter = GlobalGold->GetComponent<GlobalGoldScript>()) counter->CalcGold(0);
    if (GlobalBoost) GlobalBoost->SendMessage("CalcBoost", 0);
    // The mma:: qualifier is needed because inside this class the plain name means the field, not
    // the component type.
    if (GlobalAbillityPoints)
        if (auto* counter = GlobalAbillityPoints->GetComponent<mma::GlobalAbillityPoints>()) counter->CalcAbillityPoints(0);
    if (!UnboxingRewardSystemBool) {
        if (Canvas_GO)
            if (auto* canvas = Canvas_GO->GetComponent<Canvas>()) canvas->worldCamera = nullptr;
        if (ShowFighter) ShowFighter->SetActive(false);
        if (MY_Career_Fighter_Portrait) MY_Career_Fighter_Portrait->SetActive(true);
        if (hintsScript) Reflect::Invoke(*hintsScript, "CheckHints", {});
    }
    gameObject()->SetActive(false);
}

}  // namespace mma
