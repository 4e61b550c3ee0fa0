// The game executable: one world driven by the clock until the game quits, or for a fixed
// amount of game time with --frames / --seconds (smoke tests run it that way). With a display the
// game opens its window and the player plays with the mouse and keys; without one (or with
// --headless) the autopilot plays the player's side. The live account tells what happens.
#include <algorithm>
#include <memory>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <csignal>

#include "app/autopilot.h"
#include "app/fight_account.h"
#include "platform/core/world.h"
#ifdef MMA_HAS_WINDOW
#include "platform/desktop/desktop_window.h"
#endif
#ifdef MMA_HAS_TOOLS
#include "tools/developer_tools.h"
#endif

namespace {
// The one kind of object a signal handler may portably write. The handler does nothing but set it,
// and the loops in main look at it between frames.
volatile std::sig_atomic_t interrupted = 0;
void OnInterrupt(int) { interrupted = 1; }

// The scenes a player can start in, as the game's folders register them (the list shows those
// this build has).
constexpr const char* kSceneNames[] = {
    "Intro", "MainMenu", "Career", "Tutorial", "Zorvat_GameScene", "FighterStore", "Club", "Customization",
    "CareerShow", "CharacterScene", "Multiplayer", "MultiPlayerSelection", "Ch_Fighter_Selection", "Ch_Tree",
    "Ch_Selection", "Ch_Show_Fighter", "Tournament_Fighter", "Tournament_Tree", "TournamentSelection",
    "TournamentShow", "EmptyScene"};

// The two %s in the text are filled in order by the default data folder and the default content
// folder, so a new placeholder needs its argument at the matching place. A literal percent sign
// would have to be doubled.
void PrintHelp() {
    std::printf(
        "usage: mma [options]\n"
        "Opens the game's window when a display is there: the mouse is a finger (left button; a held\n"
        "right button adds a second one), the arrows and the wheel move the fighter, Escape goes back.\n"
        "Without a display it plays headless: the autopilot plays the player's side from the main menu\n"
        "through quick fights. The account of each fight is printed as it happens.\n"
        "\n"
        "  --window          open the window (the default when DISPLAY or WAYLAND_DISPLAY is set)\n"
        "  --headless        no window, whatever the display\n"
        "  --autopilot       the autopilot plays in the window too\n"
        "  --screenshot FILE render one frame to a PNG file at the game time --at gives, then quit\n"
        "                    (the game runs there as fast as it can; the window stays hidden)\n"
        "  --at SECONDS      the game time of the screenshot (default 0)\n"
        "  --data DIR        the data folder (stores, downloads); default %s\n"
        "                    ($XDG_DATA_HOME/mma, or ~/.local/share/mma when that is not set)\n"
        "  --content DIR     the game's content; default %s\n"
        "  --seed N          the world's random seed (default 12345)\n"
        "  --screen WxH      the screen size in pixels (default 1920x1080)\n"
        "  --dpi N           the screen's dots per inch (default 326)\n"
        "  --scene NAME      the first scene (default Intro)\n"
        "  --frames N        run N frames of 1/60 s, as fast as possible, then quit\n"
        "  --seconds S       run S seconds of game time, as fast as possible, then quit\n"
        "  --fast            run as fast as the machine allows instead of at real speed\n"
        "  --quiet           no engine log lines; the fight's account still prints\n"
        "  --dev             the developer overlay (console and frame rate) in every scene\n"
        "  --set KEY=VALUE   a value for the services; the keys taken:\n"
        "                      autopilot.fights (quick fights to play, 0 = no end; default 0)\n"
        "                      server, device.id, device.reachability, device.pingAnswers,\n"
        "                      device.pingSeconds, ads.bannerUnitId, ads.interstitialUnitId,\n"
        "                      ads.loadResult, ads.loadSeconds, ads.showSeconds, ads.videoResult,\n"
        "                      ads.videoReadySeconds, ads.videoSupported, games.signIn,\n"
        "                      games.signInSeconds, games.userId, games.userName, games.picture,\n"
        "                      country.ipService, country.geocodingService, country.geonamesUsername,\n"
        "                      location.enabled, location.latitude, location.longitude,\n"
        "                      location.outcome, location.startSeconds\n"
        "  --help, -h        this text\n",
        mma::Settings::DefaultDataFolder().c_str(), mma::Settings::DefaultContentFolder().c_str());
}

// Takes "--name VALUE" out of the arguments; false when the value is missing.
bool TakeValue(std::vector<std::string>& args, const std::string& name, std::string& value, bool& given) {
    // An option that is absent also returns true, with given left as it was; the caller tells the
    // cases apart by given. Only the first occurrence is taken, so a repeated one stays in args
    // for the settings' parser.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != name) continue;
        if (i + 1 >= args.size()) return false;
        value = args[i + 1];
        given = true;
        // Removes the name and its value together: "--at 5 --quiet" leaves "--quiet". Returning at
        // once matters, because the erase has shifted the elements the loop was walking over.
        args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
        return true;
    }
    return true;
}
}  // namespace

// Checks the command line, prepares the data folder, the world and perhaps a window, then runs one
// of four loops: screenshot, fixed length, fast without a window, or paced by the clock. Returns 2
// for a bad command line, 1 when a folder, window or screenshot file cannot be had, and 0 after a
// finished run.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Help is looked for before anything is checked or created, so it answers even beside wrong
    // options.
    for (const auto& a : args) {
        if (a == "--help" || a == "-h") {
            PrintHelp();
            return 0;
        }
    }
    // These are the executable's own: the settings' parser does not know them.
    const bool fast = std::erase(args, std::string("--fast")) > 0;
    // std::erase removes every copy of a flag and returns how many there were, so giving one twice
    // does no harm.
    const bool wantWindow = std::erase(args, std::string("--window")) > 0;
    const bool headless = std::erase(args, std::string("--headless")) > 0;
    bool autopilotInWindow = std::erase(args, std::string("--autopilot")) > 0;
    std::string screenshot, atText;
    bool screenshotGiven = false, atGiven = false;
    if (!TakeValue(args, "--screenshot", screenshot, screenshotGiven) || !TakeValue(args, "--at", atText, atGiven)) {
        std::fprintf(stderr, "mma: --screenshot and --at take a value (try --help)\n");
        return 2;
    }
    double at = 0;
    if (atGiven) {
        try {
            at = std::stod(atText);
        } catch (...) {
            // Text that is no number, or too large for a double, makes stod throw; -1 sends it to
            // the same message as a negative time.
            at = -1;
        }
        // Written as !(at >= 0) because stod accepts "nan", which compares false with everything
        // and would pass a test for at < 0. The upper bound is a day, 86400 seconds or 5184000
        // frames, and it also turns "inf" away.
        if (!(at >= 0) || at > 24 * 3600) {
            std::fprintf(stderr, "mma: bad --at: %s (try --help)\n", atText.c_str());
            return 2;
        }
    }
    // A screenshot is drawn by the window, even though that stays hidden, so it cannot be combined
    // with --headless.
    if (screenshotGiven && (screenshot.empty() || headless)) {
        std::fprintf(stderr, "mma: --screenshot needs a file name and the window (try --help)\n");
        return 2;
    }
    mma::CommandLine cl = mma::ParseCommandLine(args);
    if (!cl.error.empty()) {
        std::fprintf(stderr, "mma: %s (try --help)\n", cl.error.c_str());
        return 2;
    }
    int fights = 0;
    // Without the setting fights stays 0, which means no limit both to the autopilot's menu and to
    // done below.
    if (auto v = cl.settings.Value("autopilot.fights"); !v.empty()) {
        try {
            fights = std::stoi(v);
        } catch (...) {
            std::fprintf(stderr, "mma: bad autopilot.fights: %s (try --help)\n", v.c_str());
            return 2;
        }
    }
    std::error_code ec;
    // A folder that exists already is no error. With the error code argument a failure is reported
    // here instead of being thrown.
    std::filesystem::create_directories(cl.settings.dataFolder, ec);
    if (ec) {
        std::fprintf(stderr, "mma: cannot use the data folder %s: %s\n", cl.settings.dataFolder.c_str(),
                     ec.message().c_str());
        return 1;
    }

    mma::World world(cl.settings);
#ifdef MMA_HAS_TOOLS
    mma::AddDeveloperTools(world);  // only with --dev
#endif
    // Checked before a window is opened, so a mistyped name ends in the list and not in an empty
    // window.
    if (!world.HasScene(cl.settings.firstScene)) {
        std::fprintf(stderr, "mma: no scene '%s'; the scenes are:\n", cl.settings.firstScene.c_str());
        for (const char* s : kSceneNames)
            if (world.HasScene(s)) std::fprintf(stderr, "  %s\n", s);
        return 2;
    }

    // The window: asked for, taking a screenshot, or by default when a display is there and the run
    // is not one of the fixed or fast headless ones.
    bool windowed = false;
#ifdef MMA_HAS_WINDOW
    // Declared after the world it is built on, so it is destroyed before the world on every return
    // from main.
    std::unique_ptr<mma::desktop::DesktopWindow> window;
    const bool byDefault = !fast && !cl.frames && !cl.seconds && mma::desktop::DesktopWindow::DisplayAvailable();
    // --headless wins over --window. Asking for the window by name opens it for --fast, --frames
    // and --seconds too, where the default would not.
    if (!headless && (wantWindow || screenshotGiven || byDefault)) {
        window = std::make_unique<mma::desktop::DesktopWindow>(world);
        mma::desktop::WindowOptions options;
        // The window keeps the game screen's shape, at most 1280 wide; from then on the window's
        // size is the game's screen.
        if (cl.settings.screenWidth > 0 && cl.settings.screenHeight > 0) {
            options.width = std::min(cl.settings.screenWidth, 1280);
            // Multiplies before dividing, since these are integers: 1920x1080 gives 1280 * 1080 /
            // 1920 = 720, while 1080 / 1920 first would give 0.
            options.height = options.width * cl.settings.screenHeight / cl.settings.screenWidth;
        }
        options.hidden = screenshotGiven;
        std::string error;
        if (window->Open(options, error)) {
            windowed = true;
        } else {
            // windowed stays false here, and all later use of the window depends on it, so the run
            // goes on as a headless one with the autopilot playing. A screenshot has nothing to
            // fall back on and ends the run.
            window.reset();
            if (screenshotGiven) {
                std::fprintf(stderr, "mma: no window for the screenshot: %s\n", error.c_str());
                return 1;
            }
            std::fprintf(stderr, "mma: no window (%s); playing headless\n", error.c_str());
        }
    }
#else
    if (screenshotGiven) {
        std::fprintf(stderr, "mma: this build has no window (SDL2 was not found), so no screenshot\n");
        return 1;
    }
    if (wantWindow) std::fprintf(stderr, "mma: this build has no window (SDL2 was not found); playing headless\n");
#endif

    // Made before the first scene loads. Both components sit on this one object and mark it to
    // survive scene changes, so their counts and remembered amounts last for the whole run.
    mma::GameObject* pilot = world.CreateGameObject("Autopilot");
    auto* autopilot = pilot->AddComponent<mma::Autopilot>();
    autopilot->FightsToPlay = fights;
    // In the window the player plays, unless the autopilot is asked for.
    if (windowed && !autopilotInWindow) autopilot->enabled = false;
    auto* account = pilot->AddComponent<mma::FightAccount>();
    // Set before the first Step, because Say drops its lines while there is no sink.
    account->Sink = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        // Output to a pipe or a file is normally buffered in blocks; the flush lets a reader
        // follow the fight as it happens.
        std::fflush(stdout);
    };
    world.LoadScene(cl.settings.firstScene);

    constexpr float kFrame = 1.0f / 60.0f;
    // From here on an interrupt sets the flag instead of ending the process, so the frame under
    // way is finished and main returns normally, running the destructors.
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    // With a number of fights the game ends back in the main menu after the last one.
    auto done = [&] {
        // The autopilot counts a fight when its scene is entered, not when it ends. With fights at
        // 2 the count is reached as the second fight begins, so the scene test is what lets that
        // fight be played out.
        return world.quitRequested() || interrupted ||
               (fights > 0 && autopilot->fightsStarted() >= fights && world.activeScene().name() == "MainMenu");
    };
#ifdef MMA_HAS_WINDOW
    if (windowed && screenshotGiven) {
        // Game time as fast as the machine allows; only the last frame is drawn.
        const long frames = static_cast<long>(at / kFrame + 0.5);
        // --at 2 gives 120 steps here. One more follows the loop, so that even --at 0 has a
        // stepped world to draw.
        for (long i = 0; i < frames && !interrupted; ++i) {
            window->PumpEvents(kFrame);
            world.Step(kFrame);
        }
        window->PumpEvents(kFrame);
        world.Step(kFrame);
        window->Render();
        std::string error;
        if (!window->SaveScreenshot(screenshot, error)) {
            std::fprintf(stderr, "mma: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
#endif
    if (cl.frames || cl.seconds) {
        // --frames wins when both are given. Adding 0.5 rounds to the nearest frame, so that a
        // small error in the division does not lose one: --seconds 2.5 gives 150.
        long frames = cl.frames ? *cl.frames : static_cast<long>(*cl.seconds / kFrame + 0.5);
        for (long i = 0; i < frames && !done(); ++i) {
#ifdef MMA_HAS_WINDOW
            // Input is taken in before the step that should react to it; false from the window
            // ends the run.
            if (windowed && !window->PumpEvents(kFrame)) break;
#endif
            world.Step(kFrame);
#ifdef MMA_HAS_WINDOW
            if (windowed) window->Render(), window->Present();
#endif
        }
        return 0;
    }
    // Nothing is drawn and nothing waits, yet each step is still 1/60 s of game time. With a
    // window, --fast goes to the loop below instead.
    if (fast && !windowed) {
        while (!done()) world.Step(kFrame);
        return 0;
    }
    using Clock = std::chrono::steady_clock;
    // Taken right before the loop, so the time spent on loading does not land in the first step.
    auto last = Clock::now();
    while (!done()) {
        auto now = Clock::now();
        // Real time from the start of the last frame to the start of this one, its work and its
        // sleep included, so game time keeps up with the clock when frames run long.
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
#ifdef MMA_HAS_WINDOW
        if (windowed && !window->PumpEvents(dt)) break;
#endif
        world.Step(dt);
#ifdef MMA_HAS_WINDOW
        if (windowed) window->Render(), window->Present();
#endif
        // Read anew each frame, so a change made by the game takes effect at once; zero or a
        // negative rate falls back to 60.
        int target = world.time().targetFrameRate > 0 ? world.time().targetFrameRate : 60;
        // The wait counts from the frame's start, so work is not added to it: at 60 a frame lasts
        // 16666 microseconds, and one that worked for 5000 sleeps about 11666. A frame already
        // late does not sleep. --fast in a window skips the wait but still steps by real time.
        if (!(fast && windowed)) std::this_thread::sleep_until(now + std::chrono::microseconds(1000000 / target));
    }
    return 0;
}
