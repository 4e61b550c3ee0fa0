/*
 * Shows two notices driven by the preferences: Start opens the earned-points one when its flag is
 * set, and CheckHints opens the hint panel after a short wait.
 */
#include "development/hints_abillity_show.h"

#include "platform/core/world.h"
#include "platform/reflect/reflect.h"
#include "platform/store/prefs_store.h"
#include "platform/text/format.h"

namespace mma {

MMA_COMPONENT(Hints_AbillityShow, "Hints_AbillityShow").Method("CheckHints", &Hints_AbillityShow::CheckHints);

void Hints_AbillityShow::Start() {
    auto& prefs = world().Get<PrefsStore>();
    if (prefs.GetInt("ShowAbillity") != 1) return;
    if (EarnedPointsBorder) EarnedPointsBorder->SetActive(true);
    if (EarnedPoints_Text) EarnedPoints_Text->text = IntToText(prefs.GetInt("ShowCoins"));
    // Clearing the flag keeps the notice from coming back on the next screen.
    prefs.SetInt("ShowAbillity", 0);
}

void Hints_AbillityShow::CheckHints() {
    const int stage = Career_Script ? Career_Script->CurrentStageCounter : 0;
    // Stage 0, also used when the ladder is missing, would pass the remainder test, so it is ruled
    // out first; 10 and 20 pass.
    if (stage != 0 && stage % 10 == 0) StartCoroutine(ShowHint());
}

Sequence Hints_AbillityShow::ShowHint() {
    co_await Wait(0.5f);
    auto& prefs = world().Get<PrefsStore>();
    const int shown = prefs.GetInt("Show_HintsCounter");
    if (shown > kMaxHints) co_return;
    prefs.SetInt("Show_HintsCounter", shown + 1);
    if (HintBorder) HintBorder->SetActive(true);
}

}  // namespace mma
