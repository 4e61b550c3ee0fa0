/*
 * Cuts the introduction short by hiding its cameras and calling StartScript::FirstStartFight
 * directly, the same step the full introduction ends with.
 */
#include "fight/rounds/skip_script.h"

#include "fight/rounds/start_script.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/reflect/reflect.h"

namespace mma {

namespace {
void Hide(const Ref<GameObject>& go) {
    if (GameObject* g = go.get()) g->SetActive(false);
}
}  // namespace

void SkipScript::SkipIntro() {
    for (const Ref<GameObject>* cam : {&CornerRedStartCam, &CornerBlueStartCam, &CornerRedCam, &CornerBlueCam, &StartCam})
        Hide(*cam);
    StartScript* start = GetComponent<StartScript>();
    if (start) {
        // Set before the call because the corner sequences still waiting in StartScript test this
        // flag when they wake, and would otherwise bring their cameras back during the fight.
        start->SkipStartBool = true;
        start->FirstStartFight();
    }
    if (GameObject* logo = LogoTransitionGO.get()) {
        logo->SetActive(true);
        if (Animator* animator = logo->GetComponent<Animator>()) animator->Play("BoxingLogoAnim");
    }
    Hide(BtnGO);
}

MMA_COMPONENT(SkipScript, "SkipScript").Method("SkipIntro", &SkipScript::SkipIntro);

}  // namespace mma
