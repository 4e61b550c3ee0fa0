/*
 * Holds a delayed animator start and a placing aid for the seated submission. In the aid, the key
 * press puts the attacker on the start mark and sets both clips going; TimeFreeze1 then notes
 * where the attacker stands, and TimeFreeze2 notes where he ends and shifts the mark by the
 * difference. TimeFreeze1 has to come first, since the difference is taken from its StartPos.
 */
#include "fight/body/body_aids.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/reflect/reflect.h"
#include "platform/sequence/sequence.h"
#include "platform/text/format.h"

namespace mma {

namespace {
std::string Text(Vector3 v) {
    return "(" + FloatToText(v.x) + ", " + FloatToText(v.y) + ", " + FloatToText(v.z) + ")";
}
}  // namespace

void DifferentStartAnimator::Start() { StartCoroutine(EnableLater(), "EnableLater"); }

Sequence DifferentStartAnimator::EnableLater() {
    co_await Wait(StartTime);
    // Only switches on, so the animator must begin disabled for the delay to show.
    if (auto* animator = GetComponent<Animator>()) animator->enabled = true;
}

void SubmissionAnimTScript::Update() {
    if (!world().Get<Input>().GetKeyDown(KeyCode::P)) return;
    GameObject* attacker = Player1GO.get();
    GameObject* defender = Player2GO.get();
    if (!attacker || !defender) return;
    auto* a = attacker->GetComponent<Animator>();
    auto* d = defender->GetComponent<Animator>();
    if (a) a->Rebind();
    if (d) d->Rebind();
    if (Transform* mark = START_SubmissionPOS.get()) {
        attacker->transform()->SetPosition(mark->position());
        attacker->transform()->SetRotation(mark->rotation());
    }
    // Set last, after the rebind and the move, so the pair starts the submission from the mark; 5
    // is the attacker's side and 6 the defender's.
    if (a) a->SetInteger("SubmissionInt", 5);
    if (d) d->SetInteger("SubmissionInt", 6);
}

void SubmissionAnimTScript::TimeFreeze1() {
    GameObject* attacker = Player1GO.get();
    if (Once || !attacker) return;
    Once = true;
    StartPos = attacker->transform()->position();
    Debug().Log("Seated submission start " + Text(StartPos));
}

void SubmissionAnimTScript::TimeFreeze2() {
    GameObject* attacker = Player1GO.get();
    if (!attacker) return;
    // Measured once per component: later runs reuse the first difference, even after the mark has
    // moved.
    if (!Once2) {
        Once2 = true;
        EndPos = attacker->transform()->position();
        DifPos = StartPos - EndPos;
        Debug().Log("Seated submission end " + Text(EndPos) + ", difference " + Text(DifPos));
    }
    // Puts the mark back from the wanted end by the clip's own travel: from x 1 to 1.4 the
    // difference is -0.4, so an end mark at 2 moves the start to 1.6.
    if (Transform* start = START_SubmissionPOS.get())
        if (Transform* end = EndSubmissionTransformPOS.get()) start->SetPosition(end->position() + DifPos);
}

MMA_COMPONENT(DifferentStartAnimator, "DifferentStartAnimator");
MMA_COMPONENT(SubmissionAnimTScript, "SubmissionAnimTScript")
    .Method("TimeFreeze1", &SubmissionAnimTScript::TimeFreeze1)
    .Method("TimeFreeze2", &SubmissionAnimTScript::TimeFreeze2);
MMA_COMPONENT(DistanceCheck, "DistanceCheck");

}  // namespace mma
