// The log: plain lines with a level. Every world has one; tests read it back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mma {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Logger {
public:
    explicit Logger(bool echo = false) : echo_(echo) {}

    // The game's own lines, named as the engine names them.
    void Log(std::string_view text) { Write(LogLevel::Info, text); }
    void LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
    void LogError(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    std::size_t Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }
    void SetEcho(bool echo) { echo_ = echo; }

private:
    // Keep a long session's memory bounded: drop the older half when full.
    static constexpr std::size_t kMaxLines = 20000;
    std::vector<LogLine> lines_;
    bool echo_;
};

}  // namespace mma
