/*
 * Turns the program's arguments and environment into the one settings value a world is built from.
 * Parsing starts from the default folders, then walks the arguments left to right, so a later
 * option overrides an earlier one. The first problem stops the walk and leaves a text in the error
 * field, which the caller must check before using the rest.
 */
#include "platform/core/settings.h"

#include <charconv>
#include <cstdlib>

namespace mma {

std::string Settings::Value(const std::string& key, const std::string& fallback) const {
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

// A variable that is set but empty counts as unset, so the choice falls through to the next.
// Without either variable the data lands in the system's temporary folder.
std::filesystem::path Settings::DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "mma";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "mma";
    return std::filesystem::temp_directory_path() / "mma";
}

std::filesystem::path Settings::DefaultContentFolder() {
    if (const char* dir = std::getenv("MMA_CONTENT_DIR"); dir && *dir) return dir;
#ifdef MMA_SOURCE_CONTENT_DIR
    return MMA_SOURCE_CONTENT_DIR;
#else
    return "content";
#endif
}

namespace {
// The whole text must be the number: "12" passes, while "12x", " 12" and "" fail. For "12x" the 12
// is already stored in out when false is returned.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}
}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    cl.settings.dataFolder = Settings::DefaultDataFolder();
    cl.settings.contentFolder = Settings::DefaultContentFolder();
    cl.settings.echoLog = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i past the value, so the loop does not read it as an option of its own.
        auto next = [&](std::string& value) {
            if (i + 1 >= args.size()) {
                cl.error = a + " needs a value";
                return false;
            }
            value = args[++i];
            return true;
        };
        std::string v;
        if (a == "--data") {
            if (!next(v)) break;
            cl.settings.dataFolder = v;
        } else if (a == "--content") {
            if (!next(v)) break;
            cl.settings.contentFolder = v;
        } else if (a == "--seed") {
            if (!next(v)) break;
            if (!ParseNumber(v, cl.settings.randomSeed)) cl.error = "bad seed: " + v;
        } else if (a == "--screen") {
            if (!next(v)) break;
            auto x = v.find('x');
            // For "1920x1080" the x is at 4, giving "1920" and "1080". "1920x" fails because its
            // second part is empty.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), cl.settings.screenWidth) ||
                !ParseNumber(v.substr(x + 1), cl.settings.screenHeight) || cl.settings.screenWidth <= 0 ||
                cl.settings.screenHeight <= 0)
                cl.error = "bad screen size (want WxH): " + v;
        } else if (a == "--dpi") {
            if (!next(v)) break;
            if (!ParseNumber(v, cl.settings.screenDpi)) cl.error = "bad dpi: " + v;
        } else if (a == "--set") {
            if (!next(v)) break;
            auto eq = v.find('=');
            // Only the first '=' splits: "a=b=c" stores "b=c" under "a", and "a=" stores an empty
            // value.
            if (eq == std::string::npos || eq == 0) cl.error = "bad setting (want KEY=VALUE): " + v;
            else cl.settings.values[v.substr(0, eq)] = v.substr(eq + 1);
        } else if (a == "--frames") {
            if (!next(v)) break;
            long n = 0;
            if (!ParseNumber(v, n) || n < 0) cl.error = "bad frame count: " + v;
            // Stored even when refused, so the error text decides whether it counts.
            cl.frames = n;
        } else if (a == "--seconds") {
            if (!next(v)) break;
            double s = 0;
            if (!ParseNumber(v, s) || s < 0) cl.error = "bad seconds: " + v;
            cl.seconds = s;
        } else if (a == "--scene") {
            if (!next(v)) break;
            cl.settings.firstScene = v;
        } else if (a == "--dev") {
            cl.settings.developer = true;
        } else if (a == "--quiet") {
            cl.settings.echoLog = false;
        } else {
            cl.error = "unknown argument: " + a;
        }
        if (!cl.error.empty()) break;
    }
    return cl;
}

}  // namespace mma
