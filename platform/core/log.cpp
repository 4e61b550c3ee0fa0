/*
 * Keeps a bounded list of log lines, echoes them to stderr when asked, and passes them to the
 * registered listeners. Write stores and echoes a line before it considers dispatch, so a line
 * written from inside a listener is still kept. Start-up problems sit in one process-wide list,
 * apart from any Logger.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace mma {

void Logger::Write(LogLevel level, std::string_view text, std::string_view stackTrace) {
    // At 20000 lines the oldest 10000 go at once, which keeps the costly shift rare; Count and
    // Contains then see only what remains.
    if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin(), lines_.begin() + kMaxLines / 2);
    lines_.push_back({level, std::string(text)});
    if (echo_) {
        const char* tag = level == LogLevel::Warning ? "warning: " : level == LogLevel::Info ? "" : "error: ";
        std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
    }
    if (listeners_.empty() || dispatching_) return;
    dispatching_ = true;
    // A copy, so that a listener removed or added meanwhile does not upset the walk.
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& l : listeners) {
        // Looked up in the live list, so a listener removed earlier in this walk is skipped.
        bool stillOn = false;
        for (const Listener& current : listeners_) stillOn = stillOn || current.id == l.id;
        if (stillOn) l.call(text, stackTrace, level);
    }
    dispatching_ = false;
}

int Logger::AddListener(LogListener listener) {
    int id = nextListenerId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void Logger::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

bool Logger::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

std::size_t Logger::Count(std::string_view fragment) const {
    std::size_t n = 0;
    for (const auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

namespace {
std::vector<std::string>& Problems() {
    // Built on first call, so static initialisers elsewhere can report in any order.
    static std::vector<std::string> problems;
    return problems;
}
}  // namespace

void ReportStartupProblem(std::string text) {
    std::fprintf(stderr, "mma: %s\n", text.c_str());
    Problems().push_back(std::move(text));
}

const std::vector<std::string>& StartupProblems() { return Problems(); }

}  // namespace mma
