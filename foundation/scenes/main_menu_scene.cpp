// "MainMenu": the way into every mode, the currencies, and the back key's exit question.
#include "foundation/create_new_player.h"
#include "foundation/currency_counter.h"
#include "foundation/exit_game.h"
#include "foundation/onexit_main_menu.h"
#include "foundation/quick_fight_start.h"
#include "foundation/scenes/scene_kit.h"
#include "foundation/show_game_object.h"
#include "foundation/store_status_notice.h"
#include "online/country_data.h"
#include "online/country_detection1.h"
#include "online/main_gui.h"
#include "online/my_banner_ads.h"
#include "platform/core/resources.h"
#include "platform/ui/image.h"

namespace mma::scenes {
namespace {

// One menu button as data. AddModeButton turns it into a call of `method` with `argument` on the
// scene's loader, and a null `mode` means that no mode is saved before it.
struct ModeButton {
    const char* label;
    const char* method;
    const char* argument;
    const char* mode;  // written first, so the screen that opens knows its mode
};

// Listed from top to bottom. BuildMainMenu looks for the argument "Career" to place QUICK FIGHT
// right under that row, so changing the argument also drops the quick fight button.
constexpr ModeButton kModes[] = {
    {"CAREER", "LoadLevelFunc", "Career", nullptr},
    {"MULTIPLAYER", "LoadLevelFunc_Multiplayer", "Multiplayer", nullptr},
    {"CUSTOMIZE", "LoadLevelFunc", "Customization", nullptr},
    {"TUTORIAL", "LoadLevelFunc", "Tutorial", nullptr},
};

// These rows go on the ladders panel. Their count also decides where the CHALLENGES button of the
// main screen lands, because that button takes the y left over from the loop.
constexpr ModeButton kLadders[] = {
    {"LIGHTWEIGHT CHALLENGE", "LoadLevel_Challenge", "LW_Challenge", "LW_Challenge"},
    {"MIDDLEWEIGHT CHALLENGE", "LoadLevel_Challenge", "MW_Challenge", "MW_Challenge"},
    {"HEAVYWEIGHT CHALLENGE", "LoadLevel_Challenge", "HW_Challenge", "HW_Challenge"},
    {"RUMBLE CHALLENGE", "LoadLevel_Challenge", "Rumble_Challenge", "Rumble_Challenge"},
    {"TOURNAMENT", "LoadLevel_Tournament", "LW_Tournament", "LW_Tournament"},
};

// The label doubles as the object's name. The button is made with no target and an empty method,
// and its bindings are added here, since a row may need two of them.
Button* AddModeButton(World& world, Transform* parent, const ModeButton& m, float y, LoadLevel* loader) {
    Button* b = MakeButton(world, parent, m.label, m.label, {0.35f, y, 0.3f, 0.08f}, nullptr, "");
    if (m.mode) b->onClick.AddBinding(loader->gameObject(), "SaveGameMode", std::string(m.mode));
    b->onClick.AddBinding(loader->gameObject(), m.method, std::string(m.argument));
    return b;
}

// The panel is returned active, so a caller that wants it closed at first hides it after filling
// it.
GameObject* MakePanel(World& world, Transform* canvas, const std::string& name, const std::string& title) {
    GameObject* panel = MakeElement(world, canvas, name, {0.2f, 0.1f, 0.6f, 0.8f});
    panel->AddComponent<Image>()->color = {0, 0, 0, 0.85f};
    MakeLabel(world, panel->transform(), "Title", title, {0.1f, 0.85f, 0.8f, 0.1f}, 40);
    return panel;
}

// A button that shows one list of objects and hides another.
Button* MakeSwitchButton(World& world, Transform* parent, const std::string& name, const std::string& label,
                         Rect at, std::vector<GameObject*> show, std::vector<GameObject*> hide) {
    Button* b = MakeButton(world, parent, name, label, at, nullptr, "");
    // The switch component sits on the button's own object, which is why the "Show" binding
    // targets that object. Either list may be empty: a closing button only hides, an opening one
    // only shows.
    auto* sw = b->gameObject()->AddComponent<ShowGameObject>();
    for (GameObject* g : show) sw->ShowGameObjectGO.emplace_back(g);
    for (GameObject* g : hide) sw->HideGameObjectsGO.emplace_back(g);
    b->onClick.AddBinding(b->gameObject(), "Show");
    return b;
}

// The order of building follows the references. The loader comes first because the mode buttons,
// the quick fight and the gui all need it, each panel exists before the buttons that show or hide
// it, and the back key comes last since it needs two panels and their closing buttons.
void BuildMainMenu(World& world) {
    AddSoundObjects(world, true);
    GameObject* canvas = MakeCanvas(world);
    Transform* root = canvas->transform();
    LoadLevel* loader = MakeLoader(world, root);

    auto* player = world.CreateGameObject("NewPlayer")->AddComponent<CreateNewPlayer>();
    player->Multiplayer = world.Get<Resources>().Load<GameObject>("Fighters/My_Multiplayer_Fighter");

    MakeLabel(world, root, "Title", "MMA", {0.3f, 0.85f, 0.4f, 0.12f}, 72);
    MakeLabel(world, root, "Gold", "", {0.75f, 0.9f, 0.1f, 0.06f})->gameObject()->AddComponent<GlobalGoldScript>();
    MakeLabel(world, root, "Silver", "", {0.87f, 0.9f, 0.1f, 0.06f})->gameObject()->AddComponent<GlobalExpScript>();

    // Rows are 0.08 high and 0.1 apart: CAREER at 0.7, QUICK FIGHT at 0.6, MULTIPLAYER at 0.5,
    // CUSTOMIZE at 0.4 and TUTORIAL at 0.3.
    float y = 0.7f;
    for (const ModeButton& m : kModes) {
        AddModeButton(world, root, m, y, loader);
        y -= 0.1f;
        // Until the fight selection screen exists, the quick fight picks its pair itself.
        if (std::string_view(m.argument) == "Career") {
            auto* quick = world.CreateGameObject("QuickFight")->AddComponent<QuickFightStart>();
            quick->Loader = loader;
            MakeButton(world, root, "QUICK FIGHT", "QUICK FIGHT", {0.35f, y, 0.3f, 0.08f}, quick->gameObject(),
                       "StartQuickFight");
            y -= 0.1f;
        }
    }

    // The player's fighters: the store and the club.
    MakeButton(world, root, "FighterStoreBtn", "FIGHTER STORE", {0.05f, 0.6f, 0.22f, 0.08f}, loader->gameObject(),
               "LoadLevelFunc", std::string("FighterStore"));
    MakeButton(world, root, "ClubBtn", "CLUB", {0.05f, 0.5f, 0.22f, 0.08f}, loader->gameObject(), "LoadLevelFunc",
               std::string("Club"));
    AddSettingsPanel(world, root);

    // The ladders sit on a panel of their own.
    GameObject* ladders = MakePanel(world, root, "LaddersPanel", "CHALLENGES AND TOURNAMENTS");
    // Starts again from the top, as these positions belong to the panel. The wider step of 0.12
    // puts the five rows at 0.7, 0.58, 0.46, 0.34 and 0.22.
    y = 0.7f;
    for (const ModeButton& m : kLadders) {
        AddModeButton(world, ladders->transform(), m, y, loader);
        y -= 0.12f;
    }
    Button* closeLadders = MakeSwitchButton(world, ladders->transform(), "CloseLadders", "CLOSE",
                                            {0.35f, 0.05f, 0.3f, 0.08f}, {}, {ladders});
    // Here y is 0.7 - 5 * 0.12 = 0.1, now used on the main canvas, below TUTORIAL at 0.3. A sixth
    // ladder row would push this button down to -0.02.
    MakeSwitchButton(world, root, "LaddersBtn", "CHALLENGES", {0.35f, y, 0.3f, 0.08f}, {ladders}, {});
    ladders->SetActive(false);

    // The exit question, opened by the back key when no panel is open.
    GameObject* exitPanel = MakePanel(world, root, "ExitPanel", "QUIT THE GAME?");
    GameObject* quit = world.CreateGameObject("Quit");
    quit->AddComponent<EXITgame>();
    MakeButton(world, exitPanel->transform(), "Yes", "YES", {0.15f, 0.3f, 0.3f, 0.12f}, quit, "ExitGame");
    Button* no = MakeSwitchButton(world, exitPanel->transform(), "No", "NO", {0.55f, 0.3f, 0.3f, 0.12f}, {},
                                  {exitPanel});
    exitPanel->SetActive(false);

    // The sign-in prompt of the multiplayer button.
    GameObject* connect = MakePanel(world, root, "PleaseConnect", "SIGN IN TO PLAY MULTIPLAYER");
    MakeSwitchButton(world, connect->transform(), "Close", "CLOSE", {0.35f, 0.05f, 0.3f, 0.08f}, {}, {connect});
    connect->SetActive(false);
    auto* gui = world.CreateGameObject("MainGui")->AddComponent<MainGui>();
    gui->LoadLeveGO = loader->gameObject();
    gui->PleaseConnectToGoogleplayBorder = connect;
    gui->G_Play_Image = MakeElement(world, root, "Avatar", {0.02f, 0.88f, 0.06f, 0.1f})->AddComponent<Image>();
    // The gui and the loader refer to each other, so this half of the link has to wait until both
    // exist.
    loader->MainGuiS = gui;

    // The ads object outlives the menu; a later visit finds it and makes no second one.
    if (!world.Find("MyAds")) world.CreateGameObject("MyAds")->AddComponent<MyBannerAds>();

    // The player's country: found once, kept, and shown as a flag in the corner.
    GameObject* country = world.CreateGameObject("CountryDetection");
    country->AddComponent<CountryData>();
    auto* detector = country->AddComponent<CountryDetection1>();
    detector->autoStart = true;
    detector->saveCountryCode = true;
    detector->FlagImage = MakeElement(world, root, "CountryFlag", {0.02f, 0.78f, 0.06f, 0.06f})->AddComponent<Image>();

    // What happened to the player's progress, when the stores did not open plainly.
    GameObject* storeNotice = MakePanel(world, root, "StoreNotice", "YOUR PROGRESS");
    auto* notice = world.CreateGameObject("StoreStatus")->AddComponent<StoreStatusNotice>();
    notice->Line = MakeLabel(world, storeNotice->transform(), "Line", "", {0.05f, 0.35f, 0.9f, 0.4f}, 28);
    // The ladders, exit and sign-in panels are hidden by this function, but this one is left
    // active and handed to the notice together with its text line.
    notice->Panel = storeNotice;
    MakeSwitchButton(world, storeNotice->transform(), "Ok", "OK", {0.35f, 0.05f, 0.3f, 0.08f}, {}, {storeNotice});

    // Zero size and no label leave nothing to see or press. The button exists to carry the switch
    // that opens the exit panel, next to the component that is given the panels and their closing
    // buttons.
    Button* back = MakeSwitchButton(world, root, "BackKey", "", {0, 0, 0, 0}, {exitPanel}, {});
    auto* keys = back->gameObject()->AddComponent<onexitMainMenu>();
    // Both lists keep the same order: the exit panel goes with NO, the ladders panel with CLOSE.
    // Add a panel and its closing button at the same position in each.
    keys->otherGO = {Ref<GameObject>(exitPanel), Ref<GameObject>(ladders)};
    keys->otherBtnGO = {Ref<GameObject>(no->gameObject()), Ref<GameObject>(closeLadders->gameObject())};
}

}  // namespace
}  // namespace mma::scenes

// The MAIN MENU button of the home shells loads this scene by the same name, so the two strings
// have to change together.
MMA_SCENE("MainMenu", mma::scenes::BuildMainMenu);
