/*
 * Builds scenes from small stacked helpers: MakeElement places a rectangle, MakeLabel and
 * MakeButton put their components on such an element, and the larger helpers assemble screens from
 * these. A button finds its handler by method name on a target object, so the target has to exist
 * before the button that names it. The loading screen and the settings panel are filled first and
 * switched off last, and the component that controls them keeps the reference.
 */
#include "foundation/scenes/scene_kit.h"

#include "foundation/loading_screen.h"
#include "foundation/music_between_scenes.h"
#include "foundation/on_exit.h"
#include "foundation/play_single_audio.h"
#include "foundation/random_game_tips.h"
#include "foundation/sound_on_off.h"
#include "platform/core/resources.h"
#include "platform/media/audio_source.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace mma::scenes {

GameObject* MakeCanvas(World& world, const std::string& name) {
    GameObject* go = world.CreateGameObject(name);
    go->AddComponent<Canvas>();
    go->AddComponent<RectTransform>()->Stretch();
    return go;
}

GameObject* MakeElement(World& world, Transform* parent, const std::string& name, Rect fraction) {
    GameObject* go = world.CreateGameObject(name, parent);
    auto* rect = go->AddComponent<RectTransform>();
    // Anchors are fractions of the parent's rectangle: {0.1, 0.85, 0.8, 0.1} spans (0.1, 0.85) to
    // (0.9, 0.95). The zero sizeDelta leaves the size wholly to the anchors, so the element
    // follows its parent when that is resized.
    rect->anchorMin = {fraction.x, fraction.y};
    rect->anchorMax = {fraction.x + fraction.width, fraction.y + fraction.height};
    rect->sizeDelta = {0, 0};
    return go;
}

Text* MakeLabel(World& world, Transform* parent, const std::string& name, const std::string& text, Rect fraction,
                int fontSize) {
    auto* label = MakeElement(world, parent, name, fraction)->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = TextAnchor::MiddleCenter;
    return label;
}

Button* MakeButton(World& world, Transform* parent, const std::string& name, const std::string& label, Rect fraction,
                   GameObject* target, const std::string& method, MethodArg argument) {
    GameObject* go = MakeElement(world, parent, name, fraction);
    go->AddComponent<Image>();
    auto* button = go->AddComponent<Button>();
    // A null target leaves the button unbound, for callers whose handler sits on the button itself
    // and can only be bound once it exists.
    if (target) button->onClick.AddBinding(target, method, std::move(argument));
    // The label is a child that fills the button; AddSettingsPanel relies on this to find it with
    // GetComponentInChildren.
    MakeLabel(world, go->transform(), "Text", label, {0, 0, 1, 1});
    return button;
}

GameObject* MakeLoadingScreen(World& world, Transform* canvas) {
    GameObject* screen = MakeElement(world, canvas, "LoadingScreen", {0, 0, 1, 1});
    screen->AddComponent<Image>()->color = Color::black();
    auto* arrows = screen->AddComponent<LoadingScreen>();
    // The arrows start at x = 0.44, 0.48 and 0.52, each 0.03 wide, which leaves gaps of 0.01. They
    // go into LoadingArrows from left to right with their images off.
    for (int i = 0; i < 3; ++i) {
        auto* arrow = MakeElement(world, screen->transform(), "Arrow" + std::to_string(i),
                                  {0.44f + 0.04f * static_cast<float>(i), 0.2f, 0.03f, 0.05f})
                          ->AddComponent<Image>();
        arrow->enabled = false;
        arrows->LoadingArrows.emplace_back(arrow);
    }
    MakeLabel(world, screen->transform(), "Loading", "LOADING", {0.3f, 0.45f, 0.4f, 0.1f}, 48);
    MakeLabel(world, screen->transform(), "Tip", "", {0.1f, 0.05f, 0.8f, 0.1f}, 24)
        ->gameObject()
        ->AddComponent<RandomGameTips>();
    screen->SetActive(false);
    return screen;
}

// The loader object stands outside the canvas and only its loading screen is under it, so hiding
// the screen does not deactivate the loader.
LoadLevel* MakeLoader(World& world, Transform* canvas, const std::string& name) {
    GameObject* go = world.CreateGameObject(name);
    go->AddComponent<AudioSource>()->playOnAwake = false;
    auto* loader = go->AddComponent<LoadLevel>();
    loader->LoadingScreen = MakeLoadingScreen(world, canvas);
    loader->BoostSound = world.Get<Resources>().Load<AudioClip>("Audio/Boost");
    return loader;
}

void AddSoundObjects(World& world, bool keepMusic) {
    GameObject* go = world.CreateGameObject("Sound");
    go->AddComponent<Sound_ON_OFF>();
    auto* music = go->AddComponent<MusicBetweenScenes>();
    music->MusicLoopSceneBool = keepMusic;
    // The prefab is only loaded here; creating the music object is left to MusicBetweenScenes.
    music->InstantiateGO = world.Get<Resources>().Load<GameObject>("Prefabs/LoopSound");
}

void AddBackButton(World& world, Transform* canvas) {
    // The button gets a loader of its own, and with it a loading screen of its own on this canvas.
    LoadLevel* back = MakeLoader(world, canvas, "BackLoader");
    back->BackBtn = true;
    Button* button = MakeButton(world, canvas, "BackBtn", "BACK", {0.02f, 0.88f, 0.12f, 0.1f}, back->gameObject(),
                                "LoadLevelFunc", std::string("MainMenu"));
    button->gameObject()->AddComponent<OnExit>();
}

AI_Options* AddSettingsPanel(World& world, Transform* canvas, Rect button, RoundClock* roundClock) {
    // The component lives outside the panel it controls, so OpenUI has an active object to run on
    // while the panel is hidden.
    GameObject* go = world.CreateGameObject("AI_Options");
    auto* options = go->AddComponent<AI_Options>();
    GameObject* panel = MakeElement(world, canvas, "SettingsPanel", {0.2f, 0.1f, 0.6f, 0.8f});
    panel->AddComponent<Image>()->color = {0, 0, 0, 0.85f};
    MakeLabel(world, panel->transform(), "Title", "SETTINGS", {0.1f, 0.85f, 0.8f, 0.1f}, 40);
    // Ties a row's method name to the text field it fills, so one loop can build the rows through
    // the member pointer.
    struct Row {
        const char* name;
        const char* label;
        const char* method;
        Ref<Text> AI_Options::*text;
    };
    const Row rows[] = {
        {"Quality", "QUALITY", "SetQuality", &AI_Options::QualityText},
        {"Shadows", "SHADOWS", "ShadowBtn", &AI_Options::Shadow_Text},
        {"Music", "MUSIC", "MusicBtn", &AI_Options::Music_Text},
        {"Sound", "SOUND", "Sound_Btn", &AI_Options::Sound_Text},
    };
    // Rows fall at 0.68, 0.54, 0.40 and 0.26; one more step of 0.14 gives 0.12, where the bottom
    // buttons stand. A fifth row would overlap them.
    float y = 0.68f;
    for (const Row& row : rows) {
        MakeLabel(world, panel->transform(), std::string(row.name) + "Label", row.label, {0.1f, y, 0.35f, 0.1f});
        Button* b = MakeButton(world, panel->transform(), std::string(row.name) + "Btn", "", {0.55f, y, 0.35f, 0.1f},
                               go, row.method);
        // The button is made with an empty label, and that label becomes the field the row names:
        // the Quality button's text is QualityText.
        options->*row.text = b->GetComponentInChildren<Text>();
        y -= 0.14f;
    }
    // Without a round clock the END ROUND button is left out, so nothing in the panel can call
    // EndRound.
    if (roundClock) {
        options->RoundTimer_S = roundClock;
        MakeButton(world, panel->transform(), "EndRoundBtn", "END ROUND", {0.55f, 0.12f, 0.35f, 0.1f}, go,
                   "EndRound");
    }
    MakeButton(world, panel->transform(), "CloseSettings", "CLOSE", {0.1f, 0.12f, 0.35f, 0.1f}, go, "CloseUI");
    panel->SetActive(false);
    options->UI_Border = panel;
    // Parented to the canvas and not to the panel, or it would be hidden along with the panel it
    // opens.
    MakeButton(world, canvas, "SettingsBtn", "SETTINGS", button, go, "OpenUI");
    return options;
}

GameObject* MakeSoundObject(World& world, const std::string& name, const std::string& clip) {
    GameObject* go = world.CreateGameObject(name);
    // The source must share the object with PlaySingleAudio, which looks for it there. It stays
    // silent until SucessSound is called.
    go->AddComponent<AudioSource>()->playOnAwake = false;
    go->AddComponent<PlaySingleAudio>()->SoundFile = world.Get<Resources>().Load<AudioClip>(clip);
    return go;
}

}  // namespace mma::scenes
