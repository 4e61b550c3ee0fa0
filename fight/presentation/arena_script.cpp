/*
 * Chooses one hall for the fight and strips the scene down to it, once, in Awake. PickForMode
 * turns the game mode and its stage into an ArenaPick, and Apply runs the matching hall method and
 * then, for the medium and big halls, the colour method. The hall methods write cameras and crowds
 * into the ending, start and skip scripts and destroy the halls not chosen. An empty pick leaves
 * the halls as they were. The component then destroys itself, as its work is done.
 */
#include "fight/presentation/arena_script.h"

#include "foundation/game_mode_record.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/media/audio_source.h"
#include "platform/media/camera.h"
#include "platform/media/mesh_renderer.h"
#include "platform/reflect/reflect.h"
#include "platform/store/prefs_store.h"
#include "platform/store/save_store.h"

namespace mma {
namespace {

using K = ArenaKit;
using C = ArenaColour;

bool Fifth(int n) { return n % 5 == 0; }

// The object's active state and the camera's enabled flag are separate switches, so both are set.
void ShowCamera(GameObject* go) {
    if (!go) return;
    go->SetActive(true);
    if (Camera* camera = go->GetComponent<Camera>()) camera->enabled = true;
}

}  // namespace

// n is the saved career stage plus one. The tests run upward, so each range starts where the one
// before it ends, and moving a line changes which fights it catches. Multiples of five often stand
// out: 14 gives the small hall, 15 the medium blue one and 16 the small one again.
ArenaPick Arena_Script::CareerPick(int n, Random& random) {
    if (n < 0) return {};
    if (n <= 10) return {K::Smal};
    if (n <= 30) {
        if (!Fifth(n)) return {K::Smal};
        if (n == 20) return {K::Medium, C::Red};
        if (n == 30) return {K::Medium, C::Green};
        return {K::Medium, C::Blue};  // 15, 25
    }
    // From 31 to 39 the hall is blue except at 35. In the next range 40, 45 and 50 are green and
    // the others red.
    if (n <= 39) return {K::Medium, n == 35 ? C::Red : C::Blue};
    if (n <= 50) return {K::Medium, Fifth(n) ? C::Green : C::Red};
    if (n <= 59) {
        if (n == 55) return {K::Big, C::Red};
        // The extra flag makes Apply assign the medium clip to the ambient source once more after
        // MediumArena has run.
        return {K::Medium, C::Green, true};
    }
    if (n <= 69) {
        if (n == 65) return {K::Big, C::RedBoards};
        return {K::Big, C::Blue};  // 60 and 61-69
    }
    if (n == 70) return {K::Big, C::RedBoards};
    if (n <= 90) return {K::Big, Fifth(n) ? C::Yellow : C::Red};
    // 91 to 94 and 96 to 99 draw between blue and red, while 95 and everything from 100 up fall
    // through to yellow.
    if (n <= 99 && !Fifth(n)) return {K::Big, random.Range(0, 4) <= 1 ? C::Blue : C::Red};
    return {K::Big, C::Yellow};
}

// Expects a draw from 0 to 999: 0 to 332 give red, 333 to 665 blue and the 334 values from 666
// yellow, close to a third each.
ArenaPick Arena_Script::QuickFightPick(int r) {
    if (r <= 332) return {K::Big, C::Red};
    if (r <= 665) return {K::Big, C::Blue};
    return {K::Big, C::Yellow};
}

ArenaPick Arena_Script::MultiplayerPick(int event) {
    switch (event) {
        case 2: return {K::Medium, C::Red};
        case 3: return {K::Medium, C::Blue};
        case 4: return {K::Medium, C::Green};
        case 5: return {K::Big, C::Blue};
        case 6: return {K::Big, C::Red};
        // Events of 1 and below, negatives included, use the small hall, and those of 7 and above
        // the big yellow one.
        default: return event <= 1 ? ArenaPick{K::Smal} : ArenaPick{K::Big, C::Yellow};
    }
}

// The zombie flag changes the colour at stages 1, 2, 4 and 5 but not the size of the hall. Stage
// 2, for example, is medium green with it and medium red without. A stage outside 0 to 7 gives an
// empty pick.
ArenaPick Arena_Script::ChallengePick(int stage, bool zombie) {
    switch (stage) {
        case 0: return {K::Smal};
        case 1: return {K::Medium, zombie ? C::Green : C::Blue};
        case 2: return {K::Medium, zombie ? C::Green : C::Red};
        case 3: return {K::Medium, C::Green};
        case 4:
        case 5: return {K::Big, zombie ? C::Yellow : C::Red};
        case 6:
        case 7: return {K::Big, C::Yellow};
        default: return {};
    }
}

ArenaPick Arena_Script::TournamentPick(int stage, Random& random) {
    if (stage == 0) return {K::Smal};
    if (stage == 1) return {K::Medium, C::Blue};
    // This stage shares the quick-fight draw, so it is a big hall in one of three colours. Stages
    // beyond it, or below 0, give an empty pick.
    if (stage == 2) return QuickFightPick(random.Range(0, 1000));
    return {};
}

ArenaPick Arena_Script::PickForMode() {
    const std::string mode = ReadGameMode(world());
    auto& prefs = world().Get<PrefsStore>();
    if (mode == "Career") {
        const std::string record = prefs.GetString("Current_Career_Fighter") + "Career.txt?tag=CareerStage";
        auto& saves = world().Get<SaveStore>();
        // With no saved record the pick stays empty. Otherwise a stored 14 becomes 15, which
        // CareerPick maps to the medium blue hall.
        if (!saves.Exists(record)) return {};
        return CareerPick(saves.LoadInt(record) + 1, random());
    }
    if (mode == "QuickFight") return QuickFightPick(random().Range(0, 1000));
    if (mode == "Multiplayer") {
        // Picking has a side effect in this mode: the skip button is hidden.
        if (GameObject* skip = SkipBtnGO.get()) skip->SetActive(false);
        return MultiplayerPick(prefs.GetInt("MultiplayerEvent"));
    }
    if (mode == "LW_Challenge" || mode == "MW_Challenge" || mode == "HW_Challenge" || mode == "Rumble_Challenge") {
        // The rumble mode forces the flag on; in the other challenge modes the value already in
        // the field decides the colours.
        if (mode == "Rumble_Challenge") Zombie = true;
        return ChallengePick(prefs.GetInt("My_Slected_Opponent_Stage"), Zombie);
    }
    if (mode == "LW_Tournament" || mode == "MW_Tournament" || mode == "HW_Tournament" || mode == "Rumble_Tournament")
        return TournamentPick(prefs.GetInt("My_Slected_Opponent_Stage_Tournament"), random());
    return {};
}

void Arena_Script::Awake() {
    Apply(PickForMode());
    world().Destroy(this);
}

void Arena_Script::Apply(const ArenaPick& pick) {
    switch (pick.kit) {
        case K::None: return;  // every hall stays, nothing is handed over
        case K::Smal: SmalArena(); return;
        case K::Medium:
            MediumArena();
            MediumColour(pick.colour);
            if (pick.mediumClipAgain)
                if (AudioSource* source = AmbientSoundGO ? AmbientSoundGO->GetComponent<AudioSource>() : nullptr)
                    source->clip = Medium_Arena_Sound_Clip;
            return;
        case K::Big:
            BigArena();
            BigColour(pick.colour);
            return;
    }
}

// Taking the Ref by reference clears the member as well as destroying the object, so a second call
// on the same field does nothing.
void Arena_Script::Remove(Ref<GameObject>& go) {
    if (GameObject* g = go.get()) world().Destroy(g);
    go = nullptr;
}

void Arena_Script::RemoveBigExtras() {
    for (Ref<GameObject>* go : {&FogGO, &Fog2GO, &Fog3GO, &BigCelebrationGO}) Remove(*go);
}

// A missing clip returns before the source is touched, so it keeps what it had.
void Arena_Script::StartAmbient(AudioClip* clip) {
    AudioSource* source = AmbientSoundGO ? AmbientSoundGO->GetComponent<AudioSource>() : nullptr;
    if (!source || !clip) return;
    source->clip = clip;
    source->Play();
}

// A missing texture leaves the material as it is (a line is logged by the loader).
void Arena_Script::SetTexture(Material* material, const char* path) {
    if (!material) return;
    if (Texture* texture = world().Get<Resources>().Load<Texture>(path)) material->SetMainTexture(texture);
}

void Arena_Script::SmalArena() {
    SetTexture(FlootMaterial.get(), "ArenaTextures/RING SMAL");
    if (Ending* ending = ending_Script.get()) {
        ending->SmalArenaBool = true;
        // The gym camera serves here as both the arena view and the last shot, so this method must
        // not remove it. BigArena can, because it hands the ending other cameras.
        ending->EndingCamArenaView = Cam_End_Gym;
        ending->VeryLastCamAngle = Cam_End_Gym;
        ending->Crowd3D = Crowd3D_SmalArena;
        ending->Crowd2D = Crowd2D_SmalArena;
    }
    if (StartScript* start = start_script.get()) {
        start->Crowd3D = Crowd3D_SmalArena;
        start->Crowd2D = Crowd2D_SmalArena;
    }
    StartAmbient(Smal_Arena_Sound_Clip.get());
    for (Ref<GameObject>* go : {&GYM_GO, &MediumArenaGO, &BigArenaGO}) Remove(*go);
    // Both smaller halls drop the fog and the celebration; BigArena leaves them in place.
    RemoveBigExtras();
    if (GameObject* hall = SmalArenaGO.get()) hall->SetActive(true);
    ArenaCams("Smal");
}

void Arena_Script::MediumArena() {
    SetTexture(FlootMaterial.get(), "ArenaTextures/RING MEDIUM");
    if (Ending* ending = ending_Script.get()) {
        ending->EndingCamArenaView = Cam_End_Big;
        ending->VeryLastCamAngle = Very_Last_Cam_Medium_ArenaGO;
        ending->MediumArenaBool = true;
        ending->Crowd3D = Crowd3D_MediumArena;
        ending->Crowd2D = Crowd2D_MediumArena;
    }
    for (Ref<GameObject>* go : {&GYM_GO, &SmalArenaGO, &BigArenaGO}) Remove(*go);
    RemoveBigExtras();
    if (GameObject* hall = MediumArenaGO.get()) hall->SetActive(true);
    StartAmbient(Medium_Arena_Sound_Clip.get());
    if (StartScript* start = start_script.get()) {
        start->Crowd3D = Crowd3D_MediumArena;
        start->Crowd2D = Crowd2D_MediumArena;
    }
    ArenaCams("Medium");
}

void Arena_Script::BigArena() {
    SetTexture(FlootMaterial.get(), "ArenaTextures/RING BIG");
    Remove(Cam_End_Gym);
    if (Ending* ending = ending_Script.get()) {
        ending->EndingCamArenaView = Cam_End_Big;
        ending->BigArenaBool = true;
        // The ending's last shot and crowds must be this hall's: the small hall's are gone.
        ending->VeryLastCamAngle = Last_Cam_Big_Arena;
        ending->Crowd3D = Crowd3D_BigArena;
        ending->Crowd2D = Crowd2D_BigArena;
    }
    for (Ref<GameObject>* go : {&GYM_GO, &SmalArenaGO, &MediumArenaGO}) Remove(*go);
    if (GameObject* hall = BigArenaGO.get()) hall->SetActive(true);
    StartAmbient(Big_Arena_Sound_Clip.get());
    // The two lists passed in below hold figures to repaint and are distinct from the similarly
    // named single objects handed to the scripts. Without a dark material a list keeps its look,
    // and entries lacking an object or a MeshRenderer are passed over.
    auto darken = [](std::vector<Ref<GameObject>>& crowd, Material* material) {
        if (!material) return;
        for (const auto& go : crowd)
            if (GameObject* g = go.get())
                if (auto* renderer = g->GetComponent<MeshRenderer>()) renderer->SetMaterial(material);
    };
    darken(Crowd2DBigArena, CrowdDark2D.get());
    darken(Crowd3DBigArena, CrowdDark3D.get());
    if (StartScript* start = start_script.get()) {
        start->Crowd3D = Crowd3D_BigArena;
        start->Crowd2D = Crowd2D_BigArena;
    }
    ArenaCams("Big");
}

void Arena_Script::ArenaCams(const std::string& kit) {
    // This points at the member itself, so the loop below can tell the kept camera by address and
    // spare it. Any text other than "Smal" or "Medium" selects the big hall's camera.
    Ref<GameObject>* keep = kit == "Smal" ? &SmalArena_CamGO : kit == "Medium" ? &MediumArena_CamGO : &Big_Arena_CamGO;
    ShowCamera(keep->get());
    if (StartScript* start = start_script.get()) start->FirstStartCam = *keep;
    if (SkipScript* skip = skip_Script.get()) skip->StartCam = *keep;
    for (Ref<GameObject>* cam : {&SmalArena_CamGO, &MediumArena_CamGO, &Big_Arena_CamGO, &Gym_CamGO})
        if (cam != keep) Remove(*cam);
    // The big hall has to keep this one, since BigArena has handed it to the ending as the last
    // shot.
    if (kit == "Smal") Remove(Last_Cam_Big_Arena);
}

// None, Yellow and RedBoards have no medium texture, so they leave the material alone.
void Arena_Script::MediumColour(ArenaColour colour) {
    const char* path = colour == C::Red     ? "ArenaTextures/Arena Medium Red"
                       : colour == C::Green ? "ArenaTextures/Arena Medium Green"
                       : colour == C::Blue  ? "ArenaTextures/Arena Medium Blue"
                                            : nullptr;
    if (path) SetTexture(Medium_Arena_Material.get(), path);
}

void Arena_Script::BigColour(ArenaColour colour) {
    const char* path = nullptr;
    Material* boards = nullptr;
    bool tint = true;
    Color laser;
    // RedBoards shares its texture and boards with Red but leaves the laser tint as it is. None
    // and Green return before anything changes.
    switch (colour) {
        case C::Red: path = "ArenaTextures/Arena Red", boards = RedCommercial.get(), laser = {1, 0, 0, 1}; break;
        case C::Blue: path = "ArenaTextures/Arena Blue", boards = BlueCommercial.get(), laser = {0, 0, 1, 1}; break;
        case C::Yellow:
            path = "ArenaTextures/Arena Yellow", boards = YellowCommercial.get(), laser = {1, 0.9215686f, 0.01568628f, 1};
            break;
        case C::RedBoards: path = "ArenaTextures/Arena Red", boards = RedCommercial.get(), tint = false; break;
        default: return;
    }
    SetTexture(Big_Arena_Blue.get(), path);
    if (tint)
        if (Material* lasers = LaserLightMaterial.get()) lasers->SetColor("_TintColor", laser);
    if (boards)
        for (const Ref<GameObject>* go : {&CommercialUPGO, &CommercialDownGO})
            if (GameObject* g = go->get())
                if (auto* renderer = g->GetComponent<MeshRenderer>()) renderer->SetMaterial(boards);
}

// Awake writes into fields of other scripts, so its place in the order matters to whatever reads
// those cameras and crowds early.
MMA_COMPONENT(Arena_Script, "Arena_Script").ExecutionOrder(-90);

}  // namespace mma
