// The game executable: one world driven by the clock until the game quits, or for a fixed
// amount of game time with --frames / --seconds (smoke tests run it that way).
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <csignal>

#include "platform/core/world.h"
#ifdef MMA_HAS_TOOLS
#include "tools/developer_tools.h"
#endif

namespace {
volatile std::sig_atomic_t interrupted = 0;
void OnInterrupt(int) { interrupted = 1; }
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const auto& a : args) {
        if (a == "--help" || a == "-h") {
            std::puts(
                "usage: mma [--data DIR] [--content DIR] [--seed N] [--screen WxH] [--dpi N]\n"
                "           [--set KEY=VALUE] [--scene NAME] [--frames N | --seconds S] [--quiet] [--dev]");
            return 0;
        }
    }
    mma::CommandLine cl = mma::ParseCommandLine(args);
    if (!cl.error.empty()) {
        std::fprintf(stderr, "mma: %s (try --help)\n", cl.error.c_str());
        return 2;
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
    world.LoadScene(cl.settings.firstScene);

    constexpr float kFrame = 1.0f / 60.0f;
    if (cl.frames || cl.seconds) {
        long frames = cl.frames ? *cl.frames : static_cast<long>(*cl.seconds / kFrame + 0.5);
        for (long i = 0; i < frames && !world.quitRequested(); ++i) world.Step(kFrame);
        return 0;
    }
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    while (!world.quitRequested() && !interrupted) {
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        world.Step(dt);
        int target = world.time().targetFrameRate > 0 ? world.time().targetFrameRate : 60;
        std::this_thread::sleep_until(now + std::chrono::microseconds(1000000 / target));
    }
    return 0;
}
