// What the program is started with. One value type handed to the world; nothing here is global.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mma {

struct Settings {
    std::filesystem::path dataFolder;    // the app's persistent data folder (stores, downloads)
    std::filesystem::path contentFolder; // the templates, assets and controllers of content/
    std::uint64_t randomSeed = 12345;
    int screenWidth = 1920;
    int screenHeight = 1080;
    float screenDpi = 326.0f;
    bool echoLog = false;                // copy log lines to stderr (the executable does)
    std::string firstScene = "Intro";
    bool developer = false;              // --dev: the developer overlay (log console, frame rate) in every scene
    // Values for the services and later subsystems (server hosts, ids, test outcomes), by name.
    std::map<std::string, std::string> values;

    std::string Value(const std::string& key, const std::string& fallback = "") const;

    // The user's data directory for this game: $XDG_DATA_HOME/mma or ~/.local/share/mma.
    static std::filesystem::path DefaultDataFolder();
    // content/ next to the executable's source tree, or $MMA_CONTENT_DIR when set.
    static std::filesystem::path DefaultContentFolder();
};

// Command line of the executable: --data DIR, --content DIR, --seed N, --screen WxH, --dpi N,
// --set KEY=VALUE, --frames N, --seconds S, --dev. Unknown or malformed arguments give an error text.
struct CommandLine {
    Settings settings;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::string error;
};
CommandLine ParseCommandLine(const std::vector<std::string>& args);

}  // namespace mma
