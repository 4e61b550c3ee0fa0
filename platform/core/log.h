// The log: plain lines with a level. Every world has one; tests read it back.
//
// Listeners hear every line as it is written (the on-screen console is one), with the stack trace
// when the writer has one. A line written by a listener is kept but not handed to the listeners
// again, so a listener that logs cannot loop.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mma {

enum class LogLevel { Info, Warning, Error, Assert, Exception };

using LogListener = std::function<void(std::string_view text, std::string_view stackTrace, LogLevel level)>;

struct LogLine {
    LogLevel level;
    std::string text;
};

// Problems found while component types and scenes register themselves at start-up (a name taken
// twice). Each goes to stderr at once, and every world logs it as an error when it starts.
void ReportStartupProblem(std::string text);
const std::vector<std::string>& StartupProblems();

class Logger {
public:
    explicit Logger(bool echo = false) : echo_(echo) {}

    // The game's own lines, named as the engine names them.
    void Log(std::string_view text) { Write(LogLevel::Info, text); }
    void LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
    void LogError(std::string_view text) { Write(LogLevel::Error, text); }
    void LogAssertion(std::string_view text) { Write(LogLevel::Assert, text); }
    void LogException(std::string_view text, std::string_view stackTrace = {}) {
        Write(LogLevel::Exception, text, stackTrace);
    }
    void Write(LogLevel level, std::string_view text, std::string_view stackTrace = {});

    // Returns an id for RemoveListener. Listeners may add or remove listeners while they run.
    int AddListener(LogListener listener);
    void RemoveListener(int id);

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    std::size_t Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }
    void SetEcho(bool echo) { echo_ = echo; }

private:
    // Keep a long session's memory bounded: drop the older half when full.
    static constexpr std::size_t kMaxLines = 20000;
    struct Listener {
        int id;
        LogListener call;
    };
    std::vector<LogLine> lines_;
    std::vector<Listener> listeners_;
    int nextListenerId_ = 1;
    bool dispatching_ = false;
    bool echo_;
};

}  // namespace mma
