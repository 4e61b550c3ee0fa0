/*
 * Keeps balances in PrefsStore and shows them on labels. The Calc methods, apart from that of
 * Coins, go through SpendAndDraw, which stores a new balance if there is a cost and then lets
 * DrawCounter read it back and format it with CurrencyText. The text and length fields are copies
 * from the last draw, so a balance changed elsewhere shows after the next Calc call.
 */
#include "foundation/currency_counter.h"

#include <cstdlib>

#include "foundation/play_single_audio.h"
#include "platform/core/world.h"
#include "platform/reflect/reflect.h"
#include "platform/store/prefs_store.h"
#include "platform/store/store_group.h"
#include "platform/text/format.h"
#include "platform/ui/text.h"

namespace mma {

MMA_COMPONENT(GlobalGoldScript, "GlobalGoldScript").Method("CalcGold", &GlobalGoldScript::CalcGold);
MMA_COMPONENT(GlobalExpScript, "GlobalExpScript").Method("CalcSilver", &GlobalExpScript::CalcSilver);
MMA_COMPONENT(GlobalAbillityPoints, "GlobalAbillityPoints")
    .Method("CalcAbillityPoints", &GlobalAbillityPoints::CalcAbillityPoints);
MMA_COMPONENT(GlobalMultiplayerAttributes, "GlobalMultiplayerAttributes")
    .Method("CalcAbillityPoints", &GlobalMultiplayerAttributes::CalcAbillityPoints)
    .Method("Fake_Buy_Points", &GlobalMultiplayerAttributes::Fake_Buy_Points);
MMA_COMPONENT(GlobalPermanentBoost, "GlobalPermanentBoost")
    .Method("CalcPermanentBoosts", &GlobalPermanentBoost::CalcPermanentBoosts);
MMA_COMPONENT(GlobalTrainingTickets, "GlobalTrainingTickets")
    .Method("CalcTrainingTickets", &GlobalTrainingTickets::CalcTrainingTickets);
MMA_COMPONENT(Coins, "Coins").Method("CalcCoins", &Coins::CalcCoins);

std::string CurrencyText(int value) {
    std::string digits = IntToText(value);
    std::string sign;
    // The sign comes off before counting, or -123 would pass for four digits and show as -.123. As
    // it is, -12345 leaves five digits, the separator goes after index 1, and the result is
    // -12.345.
    if (!digits.empty() && digits.front() == '-') {
        sign = "-";
        digits.erase(digits.begin());
    }
    const std::size_t n = digits.size();
    auto after = [n](std::size_t i) {
        switch (n) {
            case 4: return i == 0;
            case 5: return i == 1;
            case 6: return i == 2;
            case 7: return i == 0 || i == 3;
            case 8: return i == 1 || i == 4;
            default: return false;
        }
    };
    std::string shown = sign;
    for (std::size_t i = 0; i < n; ++i) {
        shown += digits[i];
        if (after(i)) shown += '.';
    }
    return shown;
}

// All three pointers in texts must be set. The length counts the plain text with its sign and
// without separators: a balance of -50 gives 3. The texts are filled even when the object has no
// label.
void DrawCounter(Component& counter, const char* key, const CounterTexts& texts) {
    const int balance = counter.world().Get<PrefsStore>().GetInt(key);
    *texts.decimal = IntToText(balance);
    *texts.length = static_cast<int>(texts.decimal->size());
    *texts.shown = CurrencyText(balance);
    if (auto* label = counter.GetComponent<Text>()) label->text = *texts.shown;
}

void SpendAndDraw(Component& counter, const char* key, int cost, const CounterTexts& texts) {
    // A negative cost adds: with 100 stored, a cost of -50 stores 150.
    if (cost != 0) {
        texts.decimal->clear();
        texts.shown->clear();
        auto& prefs = counter.world().Get<PrefsStore>();
        prefs.SetInt(key, prefs.GetInt(key) - cost);
    }
    DrawCounter(counter, key, texts);
}

void GlobalMultiplayerAttributes::Fake_Buy_Points(int Amount_That_You_Buy) {
    auto& prefs = world().Get<PrefsStore>();
    // The price is 2000 whatever the amount; a balance of exactly 2000 passes and ends at 0.
    if (prefs.GetInt("Gold") < 2000) {
        if (auto* refusal = GetComponent<PlaySingleAudio>()) refusal->SucessSound();
        return;
    }
    {
        // The points bought and the Gold paid for them are stored together or not at all.
        StoreGroup group(world());
        prefs.SetInt("MultiplayerAbillityPoints", prefs.GetInt("MultiplayerAbillityPoints") + Amount_That_You_Buy);
        prefs.SetInt("Gold", prefs.GetInt("Gold") - 2000);
    }
    // The counter on FakeGO keeps its own copy of the texts, so it needs its own redraw.
    CalcAbillityPoints(0);
    if (FakeGO)
        if (auto* other = FakeGO->GetComponent<GlobalMultiplayerAttributes>()) other->CalcAbillityPoints(0);
}

}  // namespace mma
