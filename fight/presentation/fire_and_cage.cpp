/*
 * Sets a fighter alight on entering a trigger, and sounds the cage when a fighter's body hits it.
 * StartFireHim works once: it spawns the fire on the entering object, sends its animator into the
 * knockout state, starts the scene's fire effects and then latches NoMoreAction. CageHitSound
 * feeds both collisions and triggers into one tag check and can sound repeatedly.
 */
#include "fight/presentation/fire_and_cage.h"

#include "foundation/play_single_audio.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/media/particle_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/reflect/reflect.h"

namespace mma {
namespace {

constexpr Vector3 kLocalFirePos{-0.045f, 0.797f, 0.027f};
constexpr int kFireKnockOut = 10;

}  // namespace

// This overwrites any offset the field held before Start.
void StartFireHim::Start() { LocalFirePos = kLocalFirePos; }

void StartFireHim::OnTriggerEnter(Collider& other) {
    GameObject* entering = other.gameObject();
    if (NoMoreAction || !entering || !entering->CompareTag("PlayerTriggerCollider")) return;
    if (auto* box = GetComponent<BoxCollider>()) box->enabled = false;
    Debug().Log(entering->name);
    OpponentGO = entering;
    Transform* at = other.transform();
    if (const GameObject* fire = ToFireGO.get()) {
        GameObject* spawned = world().Instantiate(fire, at->position(), at->rotation());
        // Parenting comes first because localPosition is measured from the parent; the offset then
        // places the fire relative to the collider it follows.
        spawned->transform()->SetParent(at);
        spawned->transform()->localPosition = LocalFirePos;
        SpawnFireGO = spawned;
    }
    Animator* animator = entering->GetComponent<Animator>();
    // The collider may sit on a child of the animated fighter, so the search goes on upward.
    if (!animator) animator = entering->GetComponentInParent<Animator>();
    if (animator) {
        // The attack and passive values are cleared alongside setting KO, so they do not compete
        // with the knockout.
        animator->SetInteger("Attack", 0);
        animator->SetInteger("Passiv", 0);
        animator->SetInteger("KO", kFireKnockOut);
    }
    for (const auto& effect : FireGO) {
        GameObject* go = effect.get();
        if (!go) continue;
        go->SetActive(true);
        if (auto* particles = go->GetComponent<ParticleSystem>()) particles->Play();
    }
    NoMoreAction = true;
}

void CageHitSound::OnCollisionEnter(const Collision& collision) { Rattle(collision.gameObject); }
void CageHitSound::OnTriggerEnter(Collider& other) { Rattle(other.gameObject()); }

void CageHitSound::Rattle(GameObject* other) {
    if (!other || !(other->CompareTag("BodyP2") || other->CompareTag("BodyP1"))) return;
    if (auto* sound = GetComponent<PlaySingleAudio>()) sound->SucessSound();
}

MMA_COMPONENT(StartFireHim, "StartFireHim");
MMA_COMPONENT(CageHitSound, "CageHitSound");

}  // namespace mma
