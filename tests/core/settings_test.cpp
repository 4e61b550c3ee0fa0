/*
 * Parses argument lists into settings and checks the stored values of good ones and the error text
 * of bad ones.
 */
#include "platform/core/settings.h"

#include <gtest/gtest.h>

namespace mma {
namespace {

TEST(SettingsTest, TheCommandLineSetsTheProgramsSettings) {
    CommandLine cl = ParseCommandLine({"--data", "/tmp/x", "--seed", "7", "--screen", "1024x768", "--set",
                                       "server=https://example.test", "--frames", "30"});
    ASSERT_EQ(cl.error, "");
    EXPECT_EQ(cl.settings.dataFolder, "/tmp/x");
    EXPECT_EQ(cl.settings.randomSeed, 7u);
    EXPECT_EQ(cl.settings.screenWidth, 1024);
    EXPECT_EQ(cl.settings.screenHeight, 768);
    EXPECT_EQ(cl.settings.Value("server"), "https://example.test");
    EXPECT_EQ(cl.frames, 30);
    EXPECT_FALSE(cl.settings.developer);
    EXPECT_TRUE(ParseCommandLine({"--dev"}).settings.developer);
}

TEST(SettingsTest, BadArgumentsAreReported) {
    // In order: a seed that is no number, a screen size without its height, an option without its
    // value, an unknown option, and a setting with an empty name.
    for (auto args : std::vector<std::vector<std::string>>{
             {"--seed", "x"}, {"--screen", "100"}, {"--frames"}, {"--bogus"}, {"--set", "=v"}}) {
        EXPECT_NE(ParseCommandLine(args).error, "") << args[0];
    }
}

}  // namespace
}  // namespace mma
