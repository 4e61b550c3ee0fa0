#include "app/autopilot.h"

// Before any physics header: the geometry's Touch would hide the touch type.
#include "platform/input/input.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/reflect/reflect.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace mma {

MMA_COMPONENT(Autopilot, "Autopilot");

namespace {
constexpr int kButtonFinger = 7;
constexpr int kStrikeFinger = 0;
constexpr int kGuardFinger = 1;
constexpr const char* kFightScene = "Zorvat_GameScene";

// The first button of that name among `buttons` (one scan of the scene serves every lookup).
Ref<Button> FindButton(const std::vector<Button*>& buttons, const std::string& name) {
    for (Button* b : buttons)
        if (b->gameObject()->name == name) return Ref<Button>(b);
    return {};
}
// Hidden objects too: the fight's panels are hidden when the scene starts.
Ref<GameObject> FindObject(World& world, const std::string& name) {
    for (Transform* t : world.FindObjectsOfType<Transform>(true))
        if (t->gameObject()->name == name) return Ref<GameObject>(t->gameObject());
    return {};
}
}  // namespace

void Autopilot::Awake() {
    world().DontDestroyOnLoad(gameObject());
    // Taps reach the buttons of a screen that builds no event system of its own through this one.
    if (!world().FindObjectOfType<EventSystem>(true)) gameObject()->AddComponent<EventSystem>();
}

void Autopilot::EnterScene(const std::string& name) {
    scene_ = name;
    sceneTime_ = 0;
    nextAction_ = 0.5f;
    nextStrike_ = 0;
    guardUntil_ = -1;
    boardSince_ = -1;
    atRange_ = 0;
    hurriedRound_ = 0;
    hurryStep_ = 0;
    joystickHeld_ = false;
    if (auto* own = GetComponent<EventSystem>()) own->StandAsideForAnother();
    // Found once a scene: the per-frame work below only looks at what it keeps.
    const std::vector<Button*> buttons = world().FindObjectsOfType<Button>(true);
    quickFight_ = FindButton(buttons, "QUICK FIGHT");
    back_ = FindButton(buttons, "BackBtn");
    home_ = FindButton(buttons, "HomeBtn");
    skip_ = FindButton(buttons, "SkipBtn");
    quit_ = FindButton(buttons, "QuitBtn");
    exit_ = FindButton(buttons, "ExitBtn");
    board_ = quit_ ? Ref<GameObject>(quit_->transform()->parent() ? quit_->transform()->parent()->gameObject() : nullptr)
                   : Ref<GameObject>();
    settings_ = FindButton(buttons, "SettingsBtn");
    endRound_ = FindButton(buttons, "EndRoundBtn");
    closeSettings_ = FindButton(buttons, "CloseSettings");
    tapBar_ = FindButton(buttons, "MiniGameBtn");
    specials_.clear();
    for (const char* n : {"SuperPunchBtn1", "SuperPunchBtn2", "SuperPunchBtn3"})
        if (Ref<Button> b = FindButton(buttons, n)) specials_.push_back(b);
    const char* groundNames[2][3] = {{"SuperBunchBtn1", "SuperBunchBtn2", "SuperBunchBtn3"},
                                     {"SuperPassivBtn1", "SuperPassivBtn2", "SuperPassivBtn3"}};
    const char* punchNames[2] = {"GroundPunchBtn", "GroundPunchBtnPassiv"};
    const char* panelNames[2] = {"GroundBtns1", "GroundBtns2"};
    for (int row = 0; row < 2; ++row) {
        groundSpecials_[row].clear();
        for (const char* n : groundNames[row])
            if (Ref<Button> b = FindButton(buttons, n)) groundSpecials_[row].push_back(b);
        groundPunch_[row] = FindButton(buttons, punchNames[row]);
        groundPanel_[row] = FindObject(world(), panelNames[row]);
    }
    standUpPanel_ = FindObject(world(), "Movement");
    me_ = Ref<GameObject>(world().Find("Player1"));
    other_ = Ref<GameObject>(world().Find("Player2"));
    clock_ = Ref<RoundTimer>(world().FindObjectOfType<RoundTimer>(true));
    if (name == kFightScene) ++fightsStarted_;
}

Button* Autopilot::Shown(const Ref<Button>& button) const {
    Button* b = button.get();
    return b && b->gameObject()->activeInHierarchy() && b->IsInteractable() ? b : nullptr;
}

bool Autopilot::Tap(Button* button) {
    if (!button) return false;
    auto* rect = button->GetComponent<RectTransform>();
    if (!rect) return false;
    const Rect r = rect->screenRect();
    world().Get<Input>().Tap(kButtonFinger, {r.x + r.width / 2, r.y + r.height / 2});
    return true;
}

void Autopilot::ReleaseStick() {
    if (!joystickHeld_) return;
    world().Get<Input>().SetJoystick("Movement", {0, 0}, false);
    joystickHeld_ = false;
}

void Autopilot::Update() {
    const std::string& name = world().activeScene().name();
    if (name != scene_) EnterScene(name);
    const float dt = time().unscaledDeltaTime;
    sceneTime_ += dt;
    if (name == kFightScene) Fight();
    else Menu();
}

void Autopilot::Menu() {
    if (sceneTime_ < nextAction_) return;
    nextAction_ = sceneTime_ + 1.0f;
    if (scene_ == "Intro") {
        world().Get<Input>().Tap(kButtonFinger, {960, 540});  // a touch passes the intro
    } else if (scene_ == "MainMenu") {
        if (FightsToPlay <= 0 || fightsStarted_ < FightsToPlay) Tap(Shown(quickFight_));
    } else if (!Tap(Shown(back_))) {
        Tap(Shown(home_));
    }
}

void Autopilot::Fight() {
    Input& input = world().Get<Input>();
    // The results board: read for a moment, then leave by its quit button, or (a quick fight's
    // board offers only the rematch) by the fight's exit button.
    if (board_ && board_->activeInHierarchy()) {
        ReleaseStick();
        if (boardSince_ < 0) boardSince_ = sceneTime_;
        if (sceneTime_ - boardSince_ >= 3.0f && sceneTime_ >= nextAction_) {
            if (!Tap(Shown(quit_))) Tap(Shown(exit_));
            nextAction_ = sceneTime_ + 2.0f;
        }
        return;
    }
    if (Button* skip = Shown(skip_); skip && sceneTime_ >= nextAction_) {
        Tap(skip);
        nextAction_ = sceneTime_ + 0.5f;
        return;
    }
    // A test's hurried rounds: open the settings, end the round, close them, once a round.
    if (HurryRounds && clock_ && clock_->enabled && clock_->RoundsInt1 > hurriedRound_ && sceneTime_ >= nextAction_) {
        Button* next = hurryStep_ == 0 ? Shown(settings_) : hurryStep_ == 1 ? Shown(endRound_) : Shown(closeSettings_);
        if (Tap(next)) {
            nextAction_ = sceneTime_ + 0.1f;
            if (++hurryStep_ == 3) hurryStep_ = 0, hurriedRound_ = clock_->RoundsInt1;
            return;
        }
    }
    // The tap bar of a grappling contest: as fast as a thumb.
    if (Button* bar = Shown(tapBar_)) {
        ReleaseStick();
        if (sceneTime_ >= nextAction_) {
            Tap(bar);
            ++barTaps_;
            nextAction_ = sceneTime_ + 0.1f;
        }
        return;
    }
    if (Ground()) return;
    // Between rounds, in a takedown or a clinch the stand-up controls are away.
    if (!Showing(standUpPanel_)) {
        if (guardUntil_ >= 0) input.EndTouch(kGuardFinger), guardUntil_ = -1;
        ReleaseStick();
        return;
    }
    StandUp();
}

// On the ground: a special ground strike or hold when one is dealt, ground punches otherwise.
bool Autopilot::Ground() {
    int row = Showing(groundPanel_[0]) ? 0 : Showing(groundPanel_[1]) ? 1 : -1;
    if (row < 0) return false;
    ReleaseStick();
    if (sceneTime_ < nextAction_) return true;
    nextAction_ = sceneTime_ + 0.3f;
    for (const Ref<Button>& s : groundSpecials_[row])
        if (Tap(Shown(s))) return ++groundTaps_, true;
    if (Tap(Shown(groundPunch_[row]))) ++groundTaps_;
    return true;
}

void Autopilot::StandUp() {
    Input& input = world().Get<Input>();
    if (!me_ || !other_) return;
    const Vector3 a = me_->transform()->position();
    const Vector3 b = other_->transform()->position();
    const float distance = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));

    // Now and then the guard: the stick held still and a second finger down.
    if (guardUntil_ >= 0) {
        if (sceneTime_ >= guardUntil_) {
            input.EndTouch(kGuardFinger);
            input.SetJoystick("Movement", {0, 0}, false);
            joystickHeld_ = false;
            guardUntil_ = -1;
            nextStrike_ = sceneTime_ + 0.2f;
        }
        return;
    }
    if (distance > 1.05f) {
        input.SetJoystick("Movement", {0.7f, 0}, true);
        joystickHeld_ = true;
        return;
    }
    ReleaseStick();
    atRange_ += time().unscaledDeltaTime;
    if (sceneTime_ < nextStrike_) return;
    nextStrike_ = sceneTime_ + 0.45f;
    // A takedown from striking range, where the ground buttons would take one, and not in the
    // round clock's last seconds, when the bell would cut it off.
    const bool lastSeconds = clock_ && clock_->TimeInt <= 0 && clock_->timer < 10;
    if (TakedownEvery > 0 && atRange_ >= TakedownEvery && distance > 0.35f && !lastSeconds) {
        atRange_ = 0;
        input.PressKey(KeyCode::R);
        input.ReleaseKey(KeyCode::R);
        ++takedownsTried_;
        return;
    }
    switch (gesture_++ % 8) {
        case 0: case 4: input.Tap(kStrikeFinger, {1500, 600}); break;                     // jab
        case 1: input.Swipe(kStrikeFinger, {1200, 600}, {1300, 600}); break;               // hook
        case 2: input.Swipe(kStrikeFinger, {1200, 600}, {1200, 700}); break;               // uppercut
        case 3: input.Swipe(kStrikeFinger, {1200, 600}, {1200, 500}); break;               // body shot
        case 5:
            // A lit special button: a special strike or a clinch.
            for (const Ref<Button>& s : specials_)
                if (Tap(Shown(s))) return;
            input.Tap(kStrikeFinger, {1500, 600});
            break;
        case 6:
            input.SetJoystick("Movement", {0, 0}, true);
            input.BeginTouch(kGuardFinger, {200, 200});
            joystickHeld_ = true;
            guardUntil_ = sceneTime_ + 0.6f;
            break;
        default: input.Swipe(kStrikeFinger, {1200, 600}, {1300, 600}); break;
    }
}

}  // namespace mma
