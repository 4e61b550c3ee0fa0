// "FighterStore" (stock fighters for Gold) and "Club" (the player's fighters with their boosts and
// the permanent-boost button), both reached from the main menu.
#include "foundation/currency_counter.h"
#include "foundation/load_custom_players.h"
#include "foundation/on_exit.h"
#include "foundation/play_single_audio.h"
#include "foundation/scenes/scene_kit.h"
#include "foundation/show_club_fighters.h"
#include "foundation/show_game_object.h"
#include "foundation/store_fighter.h"
#include "foundation/ui_sequence.h"
#include "platform/anim/animator.h"
#include "platform/media/audio_source.h"
#include "platform/ui/image.h"

namespace mma::scenes {
namespace {

// Matches AddBackButton in place, label and target scene, but leaves the loader's BackBtn flag at
// its default.
void AddHomeButton(World& world, Transform* canvas) {
    LoadLevel* home = MakeLoader(world, canvas, "HomeLoader");
    Button* b = MakeButton(world, canvas, "HomeBtn", "BACK", {0.02f, 0.88f, 0.12f, 0.1f}, home->gameObject(),
                           "LoadLevelFunc", std::string("MainMenu"));
    b->gameObject()->AddComponent<OnExit>();
}

// The stand for the fighter model: both screens hand it to ShowPreviewModel as Player1GO.
GameObject* MakeAnchor(World& world) {
    GameObject* anchor = world.CreateGameObject("Player1GO");
    anchor->AddComponent<Animator>();
    return anchor;
}

// Made empty because the screen's component writes the text when it shows a fighter.
Text* Label(World& world, Transform* root, const std::string& name, Rect at, int size = 28) {
    return MakeLabel(world, root, name, "", at, size);
}

// Works for either screen because Show_Club_Fighters and Store_Fighter both register methods under
// these two names.
void AddSwipes(World& world, Transform* root, GameObject* target) {
    MakeButton(world, root, "SwipeLeftBtn", "<", {0.02f, 0.45f, 0.08f, 0.12f}, target, "SwipeLeft");
    MakeButton(world, root, "SwipeRightBtn", ">", {0.9f, 0.45f, 0.08f, 0.12f}, target, "SwipeRight");
}

// A full-screen effect that starts with its image off and its object inactive. PermanentBoost
// reaches it through BoostSequenceGO and starts it with BlizzardFunc.
GameObject* MakeFlash(World& world, Transform* root) {
    GameObject* flash = MakeElement(world, root, "BoostFlash", {0, 0, 1, 1});
    flash->AddComponent<Image>()->enabled = false;
    flash->AddComponent<AudioSource>()->playOnAwake = false;
    auto* sequence = flash->AddComponent<UI_Sequence>();
    sequence->DontLoadResources = true;
    sequence->LightningBoltSound = world.Get<Resources>().Load<AudioClip>("Audio/LightningBolt");
    flash->SetActive(false);
    return flash;
}

void BuildClub(World& world) {
    AddSoundObjects(world, true);
    GameObject* canvas = MakeCanvas(world);
    Transform* root = canvas->transform();
    AddHomeButton(world, root);
    MakeLabel(world, root, "Title", "YOUR FIGHTERS", {0.3f, 0.88f, 0.4f, 0.1f}, 48);

    // MakeSoundObject gives the club's own object the success sound, which PermanentBoost looks up
    // on itself. The refusal sound needs a second object, since a PlaySingleAudio holds one clip.
    GameObject* go = MakeSoundObject(world, "Club", "Audio/Success");
    // Must sit on the same object as Show_Club_Fighters, whose Start copies the fighter list from
    // it. The list has to be filled by then, or the club shows nobody.
    go->AddComponent<LoadCustomPlayers>();
    auto* club = go->AddComponent<Show_Club_Fighters>();
    club->Player1GO = MakeAnchor(world);
    club->Player1Name = Label(world, root, "Name", {0.3f, 0.78f, 0.2f, 0.08f}, 36);
    club->Player1SurName = Label(world, root, "Surname", {0.5f, 0.78f, 0.2f, 0.08f}, 36);
    club->Player1Country = Label(world, root, "Country", {0.3f, 0.72f, 0.2f, 0.06f});
    club->Player1Style = Label(world, root, "Style", {0.5f, 0.72f, 0.2f, 0.06f});
    club->Player1FlagImage = MakeElement(world, root, "Flag", {0.22f, 0.72f, 0.06f, 0.06f})->AddComponent<Image>();
    club->Player1WeightClassImage =
        MakeElement(world, root, "WeightClass", {0.72f, 0.72f, 0.06f, 0.06f})->AddComponent<Image>();
    // Pairs a caption with the field that receives its value label, so a new attribute needs one
    // more table entry and no more layout code.
    struct Stat {
        const char* name;
        Ref<Text> Show_Club_Fighters::*text;
    };
    const Stat stats[] = {{"HEALTH", &Show_Club_Fighters::Player1Health},
                          {"POWER", &Show_Club_Fighters::Player1Power},
                          {"SPEED", &Show_Club_Fighters::Player1Speed},
                          {"STAMINA", &Show_Club_Fighters::Player1Stamina},
                          {"DEFENCE", &Show_Club_Fighters::Player1Defence},
                          {"TOTAL", &Show_Club_Fighters::Player1TotalStrength}};
    // Six rows run from 0.6 down to 0.25 in steps of 0.07, captions at x = 0.7 and values at 0.83.
    float y = 0.6f;
    for (const Stat& s : stats) {
        MakeLabel(world, root, std::string(s.name) + "Label", s.name, {0.7f, y, 0.12f, 0.06f}, 24);
        club->*s.text = Label(world, root, s.name, {0.83f, y, 0.1f, 0.06f});
        y -= 0.07f;
    }

    MakeLabel(world, root, "PermanentBoostsLabel", "PERMANENT BOOSTS", {0.7f, 0.88f, 0.16f, 0.06f}, 24);
    GameObject* counter = Label(world, root, "PermanentBoosts", {0.86f, 0.88f, 0.1f, 0.06f})->gameObject();
    counter->AddComponent<GlobalPermanentBoost>();
    // Despite the field's name this object counts permanent boosts, not Gold: PermanentBoost looks
    // for a GlobalPermanentBoost on it.
    club->GlobalGoldGO = counter;
    club->BeepSoundGO = MakeSoundObject(world, "Beep", "Audio/Refusal");
    club->BoostSequenceGO = MakeFlash(world, root);

    // Offered when no permanent boost is left.
    GameObject* banner = MakeElement(world, root, "NoBoostsBanner", {0.25f, 0.3f, 0.5f, 0.3f});
    banner->AddComponent<Image>()->color = {0, 0, 0, 0.85f};
    MakeLabel(world, banner->transform(), "Text", "NO PERMANENT BOOSTS LEFT", {0.05f, 0.5f, 0.9f, 0.4f});
    // Made without a target because its handler, ShowGameObject, is added to the button itself,
    // which exists only after this call. The binding follows once the component is there.
    Button* close = MakeButton(world, banner->transform(), "Close", "CLOSE", {0.3f, 0.08f, 0.4f, 0.3f}, nullptr, "");
    auto* hide = close->gameObject()->AddComponent<ShowGameObject>();
    // Only the hide list is filled, so Show closes the banner and opens nothing in its place.
    hide->HideGameObjectsGO.emplace_back(banner);
    close->onClick.AddBinding(close->gameObject(), "Show");
    // Hidden until PermanentBoost finds the balance at zero or below.
    banner->SetActive(false);
    club->BannerGO = banner;

    AddSwipes(world, root, go);
    MakeButton(world, root, "PermanentBoostBtn", "PERMANENT BOOST", {0.7f, 0.12f, 0.25f, 0.1f}, go, "PermanentBoost");
}

// Uses the same frame as the club, but needs no list component beside it: Store_Fighter loads the
// templates itself in Start.
void BuildFighterStore(World& world) {
    AddSoundObjects(world, true);
    GameObject* canvas = MakeCanvas(world);
    Transform* root = canvas->transform();
    AddHomeButton(world, root);
    MakeLabel(world, root, "Title", "FIGHTER STORE", {0.3f, 0.88f, 0.4f, 0.1f}, 48);

    // The success sound has to be on the store's own object, where BuyFighter looks for it.
    GameObject* go = MakeSoundObject(world, "Store", "Audio/Success");
    auto* store = go->AddComponent<Store_Fighter>();
    store->Player1GO = MakeAnchor(world);
    // One wide label serves here, as the store joins the shown name and the surname into a single
    // string.
    store->PlayerName_Text = Label(world, root, "Name", {0.3f, 0.78f, 0.4f, 0.08f}, 36);
    store->Country_Text = Label(world, root, "Country", {0.3f, 0.72f, 0.2f, 0.06f});
    store->FightingStyle_Text = Label(world, root, "Style", {0.5f, 0.72f, 0.2f, 0.06f});
    store->Player1WeightClassImage =
        MakeElement(world, root, "WeightClass", {0.72f, 0.72f, 0.06f, 0.06f})->AddComponent<Image>();
    MakeLabel(world, root, "StartStrengthLabel", "STRENGTH", {0.7f, 0.6f, 0.14f, 0.06f}, 24);
    // The store fills this with a tenth of the value under FULL STRENGTH: attributes that add up
    // to 400 show as 40 and 400.
    store->TotalStartStrength = Label(world, root, "StartStrength", {0.84f, 0.6f, 0.1f, 0.06f});
    MakeLabel(world, root, "EndStrengthLabel", "FULL STRENGTH", {0.7f, 0.53f, 0.14f, 0.06f}, 24);
    store->TotalEndStrength = Label(world, root, "EndStrength", {0.84f, 0.53f, 0.1f, 0.06f});
    MakeLabel(world, root, "PriceLabel", "PRICE", {0.7f, 0.46f, 0.14f, 0.06f}, 24);
    store->StartPrice_Text = Label(world, root, "Price", {0.84f, 0.46f, 0.1f, 0.06f});

    GameObject* gold = Label(world, root, "Gold", {0.86f, 0.88f, 0.1f, 0.06f})->gameObject();
    // BuyFighter takes the price through this component when it finds it, and otherwise lowers the
    // stored Gold directly.
    gold->AddComponent<GlobalGoldScript>();
    store->GlobalGold_GO = gold;
    store->BeepSound = MakeSoundObject(world, "Beep", "Audio/Refusal");

    AddSwipes(world, root, go);
    MakeButton(world, root, "BuyBtn", "BUY", {0.7f, 0.12f, 0.25f, 0.1f}, go, "BuyFighter");
}

// The lambda runs during static initialisation, so the two scenes are registered without any call
// from elsewhere. The object file must really be linked in: a static library may drop it, as
// nothing refers to this constant.
const bool kRegistered = [] {
    RegisterSceneBuilder("Club", BuildClub);
    RegisterSceneBuilder("FighterStore", BuildFighterStore);
    return true;
}();

}  // namespace
}  // namespace mma::scenes
