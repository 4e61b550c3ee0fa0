/*
 * Checks that a logger passes each new line, with its level and stack text, to its listeners and
 * also keeps it for Contains, even when a listener logs or removes itself during the call.
 */
#include "platform/core/log.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace mma {
namespace {

TEST(LogListeners, HearEveryLineWithItsLevelUntilRemoved) {
    Logger log;
    std::vector<std::string> heard;
    int id = log.AddListener([&](std::string_view text, std::string_view stack, LogLevel level) {
        heard.push_back(std::to_string(static_cast<int>(level)) + ":" + std::string(text) + "|" + std::string(stack));
    });
    log.Log("a");
    log.LogWarning("b");
    log.LogError("c");
    log.LogAssertion("d");
    log.LogException("e", "at Main");
    EXPECT_EQ(heard, (std::vector<std::string>{"0:a|", "1:b|", "2:c|", "3:d|", "4:e|at Main"}));
    log.RemoveListener(id);
    log.Log("f");
    EXPECT_EQ(heard.size(), 5u);
    EXPECT_TRUE(log.Contains("f"));
}

TEST(LogListeners, AListenerThatLogsOrRemovesItselfDoesNotLoop) {
    Logger log;
    int calls = 0, second = 0;
    // Captured by reference, because the number is known only once AddListener has returned.
    int id = 0;
    id = log.AddListener([&](std::string_view, std::string_view, LogLevel) {
        ++calls;
        log.Log("from the listener");  // kept, but not handed round again
        log.RemoveListener(id);
    });
    log.AddListener([&](std::string_view, std::string_view, LogLevel) { ++second; });
    log.Log("x");
    log.Log("y");
    EXPECT_EQ(calls, 1);
    // Hears "x" and "y" but not the nested line, and is not skipped when the listener before it
    // removes itself.
    EXPECT_EQ(second, 2);
    EXPECT_TRUE(log.Contains("from the listener"));
}

}  // namespace
}  // namespace mma
