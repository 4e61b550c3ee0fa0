// The game executable: one world driven by the clock until the game quits, or for a fixed
// amount of game time with --frames / --seconds (smoke tests run it that way). Until there is a
// window the autopilot plays the player's side and the live account tells what happens.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <csignal>

#include "app/autopilot.h"
#include "app/fight_account.h"
#include "platform/core/world.h"
#ifdef MMA_HAS_TOOLS
#include "tools/developer_tools.h"
#endif

namespace {
volatile std::sig_atomic_t interrupted = 0;
void OnInterrupt(int) { interrupted = 1; }

// The scenes a player can start in, as the game's folders register them (the list shows those
// this build has).
constexpr const char* kSceneNames[] = {
    "Intro", "MainMenu", "Career", "Tutorial", "Zorvat_GameScene", "FighterStore", "Club", "Customization",
    "CareerShow", "CharacterScene", "Multiplayer", "MultiPlayerSelection", "Ch_Fighter_Selection", "Ch_Tree",
    "Ch_Selection", "Ch_Show_Fighter", "Tournament_Fighter", "Tournament_Tree", "TournamentSelection",
    "TournamentShow", "EmptyScene"};

void PrintHelp() {
    std::printf(
        "usage: mma [options]\n"
        "Plays the game headless: the autopilot plays the player's side from the main menu through\n"
        "quick fights, and the account of each fight is printed as it happens.\n"
        "\n"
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
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const auto& a : args) {
        if (a == "--help" || a == "-h") {
            PrintHelp();
            return 0;
        }
    }
    // --fast is the executable's own: the settings' parser does not know it.
    const bool fast = std::erase(args, std::string("--fast")) > 0;
    mma::CommandLine cl = mma::ParseCommandLine(args);
    if (!cl.error.empty()) {
        std::fprintf(stderr, "mma: %s (try --help)\n", cl.error.c_str());
        return 2;
    }
    int fights = 0;
    if (auto v = cl.settings.Value("autopilot.fights"); !v.empty()) {
        try {
            fights = std::stoi(v);
        } catch (...) {
            std::fprintf(stderr, "mma: bad autopilot.fights: %s (try --help)\n", v.c_str());
            return 2;
        }
    }
    std::error_code ec;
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
    if (!world.HasScene(cl.settings.firstScene)) {
        std::fprintf(stderr, "mma: no scene '%s'; the scenes are:\n", cl.settings.firstScene.c_str());
        for (const char* s : kSceneNames)
            if (world.HasScene(s)) std::fprintf(stderr, "  %s\n", s);
        return 2;
    }
    mma::GameObject* pilot = world.CreateGameObject("Autopilot");
    pilot->AddComponent<mma::Autopilot>()->FightsToPlay = fights;
    auto* account = pilot->AddComponent<mma::FightAccount>();
    account->Sink = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    world.LoadScene(cl.settings.firstScene);

    constexpr float kFrame = 1.0f / 60.0f;
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    auto* autopilot = pilot->GetComponent<mma::Autopilot>();
    // With a number of fights the game ends back in the main menu after the last one.
    auto done = [&] {
        return world.quitRequested() || interrupted ||
               (fights > 0 && autopilot->fightsStarted() >= fights && world.activeScene().name() == "MainMenu");
    };
    if (cl.frames || cl.seconds) {
        long frames = cl.frames ? *cl.frames : static_cast<long>(*cl.seconds / kFrame + 0.5);
        for (long i = 0; i < frames && !done(); ++i) world.Step(kFrame);
        return 0;
    }
    if (fast) {
        while (!done()) world.Step(kFrame);
        return 0;
    }
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!done()) {
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        world.Step(dt);
        int target = world.time().targetFrameRate > 0 ? world.time().targetFrameRate : 60;
        std::this_thread::sleep_until(now + std::chrono::microseconds(1000000 / target));
    }
    return 0;
}
